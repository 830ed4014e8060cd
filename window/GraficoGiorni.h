#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

// The player's points in the day's games of the last days, a bar a day on the scale of
// the points on offer (0 … 10), the oldest on the left, today on the right; a day not
// played has a short dash instead of a bar, so that a zero still shows as played. Small,
// sized from the font, and said in words to whoever cannot see it.
class TGraficoGiorni : public QWidget {
    Q_OBJECT

public:
    explicit TGraficoGiorni(QWidget* genitore);

    // One for each day, the oldest first; none: not played.
    void ImpostaPunti(std::vector<std::optional<std::int32_t>> punti);
    const std::vector<std::optional<std::int32_t>>& punti() const { return punti_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::vector<std::optional<std::int32_t>> punti_;
};
