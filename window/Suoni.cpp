#include "Suoni.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

const char* const sorgenti[] = {"qrc:/suoni/bersaglio.wav", "qrc:/suoni/ultimi.wav", "qrc:/suoni/scaduto.wav"};

} // namespace

TSuoni::TSuoni(QObject* genitore) : QObject(genitore)
{
    // The sounds are in a static library: its resource is linked only when asked for.
    Q_INIT_RESOURCE(suoni);
    setObjectName(QStringLiteral("Suoni"));
}

void TSuoni::Accendi(bool acceso)
{
    acceso_ = acceso;
    // Without an audio output nothing is loaded: besides being useless, a sample still
    // loading when the program ends can keep Qt's sample cache from ever letting it go.
    if (!acceso_ || effetti_.front() != nullptr || QMediaDevices::audioOutputs().isEmpty())
        return;
    for (std::size_t i = 0; i < effetti_.size(); ++i) {
        effetti_[i] = new QSoundEffect(this);
        effetti_[i]->setSource(QUrl(QString::fromLatin1(sorgenti[i])));
        effetti_[i]->setVolume(0.6f);
    }
}

void TSuoni::Suona(TSuono suono)
{
    if (!acceso_)
        return;
    QSoundEffect* effetto = effetti_[static_cast<std::size_t>(suono)];
    // A sound still loading, or that failed, is skipped rather than waited for.
    if (effetto != nullptr && effetto->status() == QSoundEffect::Ready)
        effetto->play();
    emit suonato(suono);
}
