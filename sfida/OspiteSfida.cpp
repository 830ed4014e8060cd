/*
 * Hosts a match without widgets: owns the TServerSfida, forwards its signals, and saves the match
 * to the record when a round or the match ends, before passing the signal on. Ascolta builds the
 * list of page addresses from the machine's interfaces. IniziaTurno notes the wall-clock start of
 * the first round, which Salva puts into each saved result so every save names the same match.
 * Salva reports only a changed save warning, through SalvataggioCambiato.
 */
#include "OspiteSfida.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <utility>

#include "DataCivile.h"
#include "Registro.h"
#include "RisultatoSfida.h"
#include "ServerSfida.h"
#include "Sfida.h"
#include "SfideRegistro.h"

TOspiteSfida::TOspiteSfida(TRegistro* registro, const TImpostazioniSfida& impostazioni, TCasuale casuale,
                           TOrologio orologio, TSeparatori separatori, QObject* genitore)
    : QObject(genitore),
      registro_(registro),
      server_(std::make_unique<TServerSfida>(impostazioni, std::move(casuale), std::move(orologio),
                                             std::move(separatori)))
{
    connect(server_.get(), &TServerSfida::Cambiata, this, &TOspiteSfida::Cambiata);
    // Saving before the signal lets a listener of TurnoFinito already read this round's
    // avvisoSalvataggio().
    connect(server_.get(), &TServerSfida::TurnoFinito, this, [this] {
        Salva();
        emit TurnoFinito();
    });
    connect(server_.get(), &TServerSfida::SfidaFinita, this, [this] {
        Salva();
        emit SfidaFinita();
    });
}

TOspiteSfida::~TOspiteSfida() = default;

quint16 TOspiteSfida::Ascolta(bool soloQuestoComputer, quint16 porta)
{
    const quint16 presa = server_->Ascolta(
        soloQuestoComputer ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any), porta);
    // Cleared before the port is checked, so a failed listen leaves no old addresses behind.
    indirizzi_.clear();
    if (presa == 0)
        return 0;
    const QString modello = QStringLiteral("http://%1:%2/");
    if (!soloQuestoComputer) {
        // Only IPv4 addresses off the loopback are offered; one network card at port 8765 gives
        // one address.
        for (const QHostAddress& indirizzo : QNetworkInterface::allAddresses()) {
            if (indirizzo.protocol() == QAbstractSocket::IPv4Protocol && !indirizzo.isLoopback())
                indirizzi_ << modello.arg(indirizzo.toString()).arg(presa);
        }
    }
    // This computer alone, or no network at all: this computer still gets in.
    if (indirizzi_.isEmpty())
        indirizzi_ << modello.arg(QHostAddress(QHostAddress::LocalHost).toString()).arg(presa);
    return presa;
}

bool TOspiteSfida::inAscolto() const
{
    return server_->porta() != 0;
}

quint16 TOspiteSfida::porta() const
{
    return server_->porta();
}

QString TOspiteSfida::erroreAscolto() const
{
    return inAscolto() ? QString() : server_->erroreAscolto();
}

const TSfida& TOspiteSfida::sfida() const
{
    return server_->sfida();
}

bool TOspiteSfida::Imposta(const TImpostazioniSfida& impostazioni)
{
    return server_->Imposta(impostazioni);
}

bool TOspiteSfida::IniziaTurno()
{
    // Read before the server changes the phase: only the round that leaves attesa stamps inizio_.
    const bool primo = sfida().fase() == TFaseSfida::attesa;
    if (!server_->IniziaTurno())
        return false;
    if (primo)
        inizio_ = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // The match's round of the game of the day counts for its date from its start.
    if (const auto giorno = sfida().Risultato().giorno; registro_ != nullptr && giorno)
        registro_->Reclama(DataQt(*giorno), CodiceGiornataSfida(sfida().codice()));
    return true;
}

bool TOspiteSfida::ChiudiTurno()
{
    return server_->ChiudiTurno();
}

bool TOspiteSfida::Rimuovi(const QString& nome)
{
    return server_->Rimuovi(nome);
}

void TOspiteSfida::Salva()
{
    if (registro_ == nullptr)
        return;
    // The same match each time (its code and the start of its first round): the record
    // replaces its rows.
    TRisultatoSfida risultato = sfida().Risultato();
    risultato.inizio = inizio_;
    // An empty warning when the save succeeded, else the record's own explanation.
    const QString avviso = registro_->SalvaSfida(risultato) ? QString() : registro_->Avviso();
    // Repeated failures with the same text signal once; the signal fires again only when the
    // warning changes or clears.
    if (avviso == avviso_)
        return;
    avviso_ = avviso;
    emit SalvataggioCambiato();
}
