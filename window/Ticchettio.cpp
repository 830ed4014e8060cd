#include "Ticchettio.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

TTicchettio::TTicchettio(QObject* genitore) : QObject(genitore)
{
    // The sound is in a static library: its resource is linked only when asked for.
    Q_INIT_RESOURCE(suoni);
    setObjectName(QStringLiteral("Ticchettio"));
}

void TTicchettio::Accendi(bool acceso)
{
    acceso_ = acceso;
    // Without an audio output nothing is loaded: a sample still loading when the program
    // ends can keep Qt's sample cache from ever letting it go.
    if (acceso_ && !suono_ && !QMediaDevices::audioOutputs().isEmpty()) {
        suono_ = new QSoundEffect(this);
        suono_->setSource(QUrl(QStringLiteral("qrc:/suoni/tic.wav")));
        suono_->setVolume(0.5f);
    }
}

void TTicchettio::Segui(std::optional<std::int64_t> secondo)
{
    // Followed while off too, so that turning it on does not tick for a second half gone.
    const bool nuovo = secondo && secondo != seguito_;
    seguito_ = secondo;
    if (!nuovo || !acceso_)
        return;
    // A sound still loading, or that failed, is skipped rather than waited for.
    if (suono_ != nullptr && suono_->status() == QSoundEffect::Ready)
        suono_->play();
    emit ticchettato(*secondo);
}
