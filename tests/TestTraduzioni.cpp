/*
 * Checks that the standard context menu of TForm5's report box "Memo2" lists Italian entries for
 * undo, redo, cut, copy and paste, so Qt's own texts come translated.
 */
#include <memory>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "Unit5.h"

namespace {

// Qt's own texts speak Italian, as the program's do: the report box's context menu.
TEST(TraduzioniQt, ReportContextMenuSpeaksItalian)
{
    TForm5 form;
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    ASSERT_NE(memo, nullptr);
    // Qt hands the created menu to the caller, so unique_ptr deletes it at the end of the test.
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    QStringList voci;
    // Each entry loses its '&' mnemonic and any shortcut after a tab, so "&Copia\tCtrl+C" compares
    // as "Copia"; separators have no text and are skipped.
    for (const QAction* azione : menu->actions()) {
        if (!azione->isSeparator())
            voci << azione->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    for (const char* voce : {"Annulla", "Rifai", "Taglia", "Copia", "Incolla"})
        EXPECT_TRUE(voci.contains(QString::fromUtf8(voce))) << voce << " in " << voci.join(", ").toStdString();
}

} // namespace
