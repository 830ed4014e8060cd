#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

// Bars of the points of the last rounds, oldest on the left, on the scale of the
// points on offer (0 … 10). Drawn in the palette's colours and sized from the font,
// so that it reads under dark schemes and at any scaling.
class TGraficoPunti : public QWidget {
    Q_OBJECT

public:
    // posti: how many rounds the chart has room for; more are cut from the left.
    explicit TGraficoPunti(int posti, QWidget* genitore = nullptr);

    void ImpostaPunti(std::vector<std::int32_t> punti);
    const std::vector<std::int32_t>& Punti() const { return punti_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int posti_;
    std::vector<std::int32_t> punti_;
};
