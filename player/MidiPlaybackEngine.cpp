// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiPlaybackEngine.h"

#include "VolumeScale.h"

#include <QMetaObject>

MidiPlaybackEngine::MidiPlaybackEngine(QObject *parent)
    : QObject(parent)
{
    connect(&m_midi, &MidiEngine::endOfStream, this, &MidiPlaybackEngine::onEndOfSong);
}

MidiPlaybackEngine::~MidiPlaybackEngine() = default;

void MidiPlaybackEngine::open(const QString &path, double startSeconds)
{
    const uint32_t generation = ++m_generation;
    m_announced = false;
    const bool opened = m_midi.open(path);
    if (opened && startSeconds > 0)
        m_midi.seek(startSeconds);
    // Raised from the event loop, as libmpv's engine does, so that the caller has returned
    // from writing FileName before its handlers run.
    QMetaObject::invokeMethod(this, [this, generation, opened] {
        if (generation != m_generation)
            return;
        if (opened)
            announce();
        else if (openFailed)
            openFailed(QStringLiteral("not a MIDI file that can be played"));
    }, Qt::QueuedConnection);
}

void MidiPlaybackEngine::stop()
{
    ++m_generation;
    m_announced = false;
    m_midi.stop();
}

void MidiPlaybackEngine::setPaused(bool paused)
{
    // MidiEngine::play() would also start a finished song again; only a paused one resumes.
    if (paused)
        m_midi.pause();
    else if (m_midi.isPaused())
        m_midi.play();
}

void MidiPlaybackEngine::seek(double seconds)
{
    if (playState() != 0)
        m_midi.seek(seconds);
}

int MidiPlaybackEngine::playState() const
{
    if (m_midi.isPlaying())
        return 2;
    return m_midi.isPaused() ? 1 : 0;
}

void MidiPlaybackEngine::setVolume(int hundredthsDb)
{
    m_midi.setVolumeDb(clampHundredthsDb(hundredthsDb) / 100.0);
}

void MidiPlaybackEngine::setMute(bool on)
{
    m_midi.setMute(on);
}

void MidiPlaybackEngine::announce()
{
    if (m_announced)
        return;
    m_announced = true;
    if (newStream)
        newStream();
}

void MidiPlaybackEngine::onEndOfSong()
{
    // A song shorter than one turn of the event loop can end before its stream was announced.
    const uint32_t generation = m_generation;
    announce();
    if (generation == m_generation && endOfStream)
        endOfStream();
}
