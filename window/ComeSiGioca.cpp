/*
 * Builds the help page as HTML: fixed prose, plus a table of keys generated from tasti. The dialog
 * shows it in a read-only browser above a Close button. MostraTasti scrolls to the anchor that the
 * keys heading declares, and testo gives the same page without markup.
 */
#include "ComeSiGioca.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The keys as the trainer's buttons and their tooltips give them.
const char* const tasti[][2] = {
    {"Ctrl+N", "nuova partita: sorteggia e fa partire il tempo"},
    {"Ctrl+D", "la partita del giorno; Invio la inizia"},
    {"Invio", "consegna la risposta"},
    {"Esc", "mi arrendo, dopo averlo chiesto"},
    {"Ctrl+1 … Ctrl+6", "sceglie la tessera in quel posto (il tasto è scritto sulla tessera)"},
    {"Ctrl++ Ctrl+- Ctrl+* Ctrl+/", "l'operazione tra due tessere (+ − × ÷)"},
    {"Ctrl+Z", "disfa l'ultimo passaggio sulle tessere"},
    {"Ctrl+0", "torna ai sei numeri"},
    {"Ctrl+G", "un suggerimento: il prossimo passaggio di una risposta migliore"},
    {"Ctrl+P", "a partita finita, un altro passaggio della risposta migliore"},
    {"Ctrl+R", "i risultati delle partite giocate"},
    {"Ctrl+M", "una sfida per una stanza"},
    {"Ctrl+,", "le impostazioni: regole, tempo, numeri grandi, suoni"},
    {"Ctrl+Shift+S", "spegne e riaccende i suoni"},
    {"F1", "questa guida"},
    {"F11", "schermo intero, e ritorno"},
    {"Tab", "passa da un controllo all'altro; quello scelto ha un bordo spesso"},
    {"Ctrl+W", "chiude l'allenamento"},
    {"Ctrl+Q", "chiude Numerello"},
};

// Each key and its meaning from tasti becomes one table row. The whole table is then put into the
// page's single placeholder.
QString Pagina()
{
    QString righe;
    // The strings are read as UTF-8, since some of them hold characters such as "…", "−" and "×".
    for (const auto& [tasto, cosa] : tasti)
        righe += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(QString::fromUtf8(tasto), QString::fromUtf8(cosa));
    // arg replaces every occurrence of the lowest-numbered marker, so any other %1 added to the
    // prose would also receive the table.
    return QStringLiteral(
               "<h2>Come si gioca</h2>"
               "<p>Sei numeri, le quattro operazioni e un obiettivo di tre cifre: si arriva all'obiettivo, "
               "o il più vicino possibile, prima che finisca il tempo. Ogni numero si usa al massimo una "
               "volta, e non serve usarli tutti.</p>"
               "<h3>Le regole</h3>"
               "<p>Con le regole <i>da sinistra a destra</i>, quelle del gioco, il primo numero avvia il "
               "valore e ogni operazione lo prolunga da sinistra a destra; un passaggio può dare un numero "
               "negativo, ma non -1. Con le regole <i>libere</i> valgono la precedenza e le parentesi.</p>"
               "<p>La risposta si costruisce sulle tessere: una tessera, un'operazione, un'altra tessera, e "
               "le due lasciano il posto al risultato. Oppure si scrive nella casella, per esempio "
               "<tt>(100 + 2) x 8 - 3</tt>: sotto compare subito il suo valore, o il primo errore. Un "
               "passaggio che le regole non ammettono è rifiutato con il motivo.</p>"
               "<h3>I punti</h3>"
               "<p>10 punti per l'obiettivo esatto, 7 fino a 5 di distanza, 5 fino a 10, poi nessuno. "
               "Una partita con un suggerimento vale al massimo 5 punti. Una risposta vicina quanto la "
               "migliore che chiunque potesse dare lo dice: <i>La migliore possibile!</i> Allo scadere del "
               "tempo la risposta scritta vale se è corretta.</p>"
               "<h3>La partita del giorno</h3>"
               "<p>È la stessa per tutti, una per ogni data, con un obiettivo sempre raggiungibile. "
               "Sceglierla (Ctrl+D) mostra la sua scheda; i numeri compaiono con <i>Inizia</i> (Invio), "
               "e la partita conta da lì: lasciarla la registra come abbandonata. La prima partita del "
               "giorno iniziata è il risultato del giorno; le altre della stessa data sono allenamento, "
               "come <i>Rigioca come allenamento</i> e le partite dei giorni passati. A partita finita "
               "la scheda mostra i punti, i giorni di fila e il tempo che manca alla prossima, e "
               "<i>Copia</i> dà una riga da condividere che non svela la risposta.</p>"
               "<h3><a name=\"tasti\"></a>I tasti</h3>"
               "<p>Si gioca tutto da tastiera; mentre si scrive la risposta i tasti con Ctrl scelgono "
               "tessere e operazioni.</p>"
               "<table cellspacing=\"4\">%1</table>"
               "<p>Questa guida non ferma il tempo.</p>")
        .arg(righe);
}

} // namespace

TComeSiGioca::TComeSiGioca(QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("ComeSiGioca"));
    setWindowTitle(QStringLiteral("Come si gioca - Numerello"));
    setAccessibleName(QStringLiteral("Come si gioca"));
    testo_ = new QTextBrowser(this);
    testo_->setObjectName(QStringLiteral("TestoAiuto"));
    testo_->setAccessibleName(QStringLiteral("Come si gioca"));
    testo_->setHtml(Pagina());
    // The minimum size is about 70 average characters wide and 28 lines tall, measured in the
    // dialog's own font.
    const QFontMetrics misure(font());
    testo_->setMinimumSize(misure.averageCharWidth() * 70, misure.lineSpacing() * 28);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button gets an Italian label, with C as its mnemonic.
    pulsanti->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Chiudi"));
    // Close leads to reject, and Esc does the same in a QDialog.
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* colonna = new QVBoxLayout(this);
    // A stretch of 1 gives the text all the spare height and leaves the buttons at their own size.
    colonna->addWidget(testo_, 1);
    colonna->addWidget(pulsanti);
}

void TComeSiGioca::MostraTasti()
{
    // "tasti" must match the name of the anchor in Pagina's keys heading; if the names differ, the
    // scroll does nothing.
    testo_->scrollToAnchor(QStringLiteral("tasti"));
}

QString TComeSiGioca::testo() const
{
    // The page as the browser holds it, with the HTML removed.
    return testo_->toPlainText();
}
