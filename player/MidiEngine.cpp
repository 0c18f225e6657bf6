// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiEngine.h"

#include "FluidSynthLibrary.h"
#include "MidiFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

// FluidSynth's messages and the reasons a file did not open. Quiet unless asked for, e.g.
// QT_LOGGING_RULES="orb.midi.debug=true".
Q_LOGGING_CATEGORY(lcMidi, "orb.midi", QtCriticalMsg)

namespace {

// The synthesizer's gain at volume 0 dB: loud, yet a full General MIDI arrangement with the
// sound fonts Debian ships stays clear of clipping.
constexpr double BaseGain = 0.5;
constexpr double SampleRate = 44100;
constexpr int MaxWaitMs = 100;          // the timer wakes at least this often while playing
constexpr int SilentRenderMs = 20;      // how often the silent output renders its share
constexpr int SilentRenderFrames = 256;   // rendered at a time, so that a turn's budget holds
constexpr qint64 MaxSilentBacklog = 11025;  // after a long stall, render at most 0.25 s of it
// Due events go to the synthesizer for at most this long in one turn of the event loop; the rest
// follow in the next turns, after the input and painting waiting meanwhile. A file of a million
// notes at one instant would otherwise hold the UI thread for many seconds.
constexpr qint64 SendBudgetNs = 4'000'000;
constexpr size_t EventsBetweenClockReads = 16;

// FluidSynth's functions: loaded by the first ensureSynth(), which every other use follows.
const FluidSynthApi &fl() { return *fluidSynth(); }

void routeFluidLog(int level, const char *message, void *)
{
    switch (level) {
    case FLUID_PANIC:
        qCCritical(lcMidi, "FluidSynth: %s", message);
        break;
    case FLUID_ERR:
    case FLUID_WARN:
        qCWarning(lcMidi, "FluidSynth: %s", message);
        break;
    case FLUID_INFO:
        qCInfo(lcMidi, "FluidSynth: %s", message);
        break;
    default:
        qCDebug(lcMidi, "FluidSynth: %s", message);
        break;
    }
}

void routeFluidLogOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fl().fluid_set_log_function(level, routeFluidLog, nullptr);
    });
}

// Opening ALSA's default device on a machine without sound cards fills stderr with ALSA's own
// complaints, which no log function catches; only try it where ALSA has something to open.
bool alsaMayOpen()
{
    return QFileInfo::exists(QStringLiteral("/dev/snd")) || QFileInfo::exists(QStringLiteral("/etc/asound.conf"))
        || QFileInfo::exists(QDir::homePath() + QStringLiteral("/.asoundrc"));
}

struct SettingsDeleter {
    void operator()(fluid_settings_t *p) const { fl().delete_fluid_settings(p); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t *p) const { fl().delete_fluid_synth(p); }
};
struct DriverDeleter {
    void operator()(fluid_audio_driver_t *p) const { fl().delete_fluid_audio_driver(p); }
};

} // namespace

struct MidiEngine::Private {
    enum class State { Stopped, Playing, Paused, Ended };

    MidiEngine *q;
    Output output;

    // Declared in this order so that the driver goes before the synthesizer it renders, and the
    // synthesizer before its settings.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
    std::unique_ptr<fluid_audio_driver_t, DriverDeleter> driver;
    bool soundFontLoaded = false;

    std::optional<MidiFile> song;
    State state = State::Stopped;
    size_t cursor = 0;            // the next event to send
    double basePosition = 0;      // the position when `clock` last started, or the held position
    QElapsedTimer clock;          // runs while playing
    QTimer timer;

    double volumeDb = 0;
    bool muted = false;

    qint64 renderedFrames = 0;    // silent output: frames rendered since `clock` started
    std::vector<float> left, right;
    float peak = 0;

    Private(MidiEngine *engine, Output out) : q(engine), output(out)
    {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, q, [this] { pump(); });
    }

    bool silent() const { return !driver; }

    double elapsedPosition() const { return basePosition + double(clock.nsecsElapsed()) / 1e9; }

    bool ensureSynth()
    {
        if (!synth) {
            if (!fluidSynth())
                return false;
            routeFluidLogOnce();
            settings.reset(fl().new_fluid_settings());
            if (!settings)
                return false;
            fluid_settings_t *s = settings.get();
            fl().fluid_settings_setnum(s, "synth.sample-rate", SampleRate);
            fl().fluid_settings_setint(s, "synth.lock-memory", 0);     // mlock fails for most users
            fl().fluid_settings_setint(s, "synth.cpu-cores", 1);
            fl().fluid_settings_setint(s, "synth.ladspa.active", 0);
            fl().fluid_settings_setint(s, "midi.autoconnect", 0);
            fl().fluid_settings_setint(s, "synth.threadsafe-api", 1);  // the UI thread and the audio thread share it
            synth.reset(fl().new_fluid_synth(s));
            if (!synth)
                return false;
        }
        if (!soundFontLoaded) {
            for (const QString &path : soundFontCandidates()) {
                if (fl().fluid_synth_sfload(synth.get(), QFile::encodeName(path).constData(), 1) != FLUID_FAILED) {
                    soundFontLoaded = true;
                    break;
                }
                qCInfo(lcMidi) << "cannot load sound font" << path;
            }
        }
        return soundFontLoaded;
    }

    void openDevice()
    {
        driver.reset();
        if (output == Output::Silent)
            return;
        // JACK is left out on purpose: asking for it may start a JACK server.
        for (const char *name : {"pulseaudio", "alsa"}) {
            if (qstrcmp(name, "alsa") == 0 && !alsaMayOpen())
                continue;
            fl().fluid_settings_setstr(settings.get(), "audio.driver", name);
            driver.reset(fl().new_fluid_audio_driver(settings.get(), synth.get()));
            if (driver)
                return;
        }
        qCInfo(lcMidi) << "no sound device; MIDI plays silently";
    }

    void applyGain()
    {
        if (synth)
            fl().fluid_synth_set_gain(synth.get(), float(muted ? 0.0 : BaseGain * std::pow(10.0, volumeDb / 20.0)));
    }

    void send(const MidiEvent &e)
    {
        fluid_synth_t *s = synth.get();
        const int ch = e.channel();
        switch (e.kind()) {
        case 0x80: fl().fluid_synth_noteoff(s, ch, e.data1); break;
        case 0x90: fl().fluid_synth_noteon(s, ch, e.data1, e.data2); break;   // velocity 0 is a note off
        case 0xA0: fl().fluid_synth_key_pressure(s, ch, e.data1, e.data2); break;
        case 0xB0: fl().fluid_synth_cc(s, ch, e.data1, e.data2); break;
        case 0xC0: fl().fluid_synth_program_change(s, ch, e.data1); break;
        case 0xD0: fl().fluid_synth_channel_pressure(s, ch, e.data1); break;
        case 0xE0: fl().fluid_synth_pitch_bend(s, ch, e.data2 << 7 | e.data1); break;
        case 0xF0: {
            QByteArrayView bytes = song->sysex(e);
            if (bytes.endsWith('\xF7'))
                bytes.chop(1);
            if (!bytes.isEmpty())
                fl().fluid_synth_sysex(s, bytes.data(), int(bytes.size()), nullptr, nullptr, nullptr, 0);
            break;
        }
        }
    }

    // Puts the synthesizer in the state the file has set up before event `upTo`: everything but
    // the notes, in the file's order. A controller that only holds a value (volume, pan,
    // modulation …), a pitch bend and a channel pressure need only their last message; bank
    // selects, RPN and NRPN messages, mode messages, program changes and system exclusive
    // depend on what came before them and are all sent. Large files seek in milliseconds so.
    void chaseTo(size_t upTo)
    {
        fl().fluid_synth_system_reset(synth.get());
        const std::vector<MidiEvent> &events = song->events();
        constexpr int PitchBendKey = 128, PressureKey = 129, KeysPerChannel = 130;
        std::vector<bool> seen(16 * KeysPerChannel);
        std::vector<size_t> chosen;
        for (size_t i = upTo; i-- > 0;) {
            const MidiEvent &e = events[i];
            int key = -1;
            switch (e.kind()) {
            case 0x80:
            case 0x90:
            case 0xA0:
                continue;
            case 0xB0:
                if (!dependsOnOrder(e.data1))
                    key = e.data1;
                break;
            case 0xD0:
                key = PressureKey;
                break;
            case 0xE0:
                key = PitchBendKey;
                break;
            default:
                break;
            }
            if (key >= 0) {
                const size_t slot = size_t(e.channel() * KeysPerChannel + key);
                if (seen[slot])
                    continue;
                seen[slot] = true;
            }
            chosen.push_back(i);
        }
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            send(events[*it]);
    }

    static bool dependsOnOrder(int controller)
    {
        switch (controller) {
        case 0: case 32:                      // bank select, used by the next program change
        case 6: case 38: case 96: case 97:    // data entry, increment, decrement
        case 98: case 99: case 100: case 101: // NRPN and RPN select
            return true;
        default:
            return controller >= 120;         // channel mode messages and resets
        }
    }

    void startClock()
    {
        clock.start();
        renderedFrames = 0;
    }

    // Sends the events that are due (for SendBudgetNs at most), renders the silent output's
    // share, ends the stream at the file's length, and sets the timer for the next of these.
    void pump()
    {
        if (state != State::Playing)
            return;
        const double now = elapsedPosition();
        const std::vector<MidiEvent> &events = song->events();
        QElapsedTimer turn;
        turn.start();
        bool moreDue = false;
        while (cursor < events.size() && events[cursor].seconds <= now) {
            send(events[cursor++]);
            if (cursor % EventsBetweenClockReads == 0 && turn.nsecsElapsed() > SendBudgetNs) {
                moreDue = true;
                break;
            }
        }
        if (silent())
            renderSilently(turn);
        if (moreDue) {
            timer.start(0);
            return;
        }

        if (now >= song->duration()) {
            state = State::Ended;
            basePosition = song->duration();
            // Notes the file leaves held would sound for ever on a sound device.
            for (int ch = 0; ch < 16; ++ch)
                fl().fluid_synth_cc(synth.get(), ch, 64, 0);
            fl().fluid_synth_all_notes_off(synth.get(), -1);
            emit q->endOfStream();   // last: the receiver may open the next file from here
            return;
        }

        double next = song->duration();
        if (cursor < events.size())
            next = std::min(next, events[cursor].seconds);
        int waitMs = int(std::clamp(std::ceil((next - now) * 1000.0), 1.0, double(MaxWaitMs)));
        if (silent())
            waitMs = std::min(waitMs, SilentRenderMs);
        timer.start(waitMs);
    }

    // Renders what is due, as far as the turn's budget allows; the rest waits for later turns.
    void renderSilently(const QElapsedTimer &turn)
    {
        const qint64 due = clock.nsecsElapsed() * qint64(SampleRate) / 1'000'000'000;
        qint64 todo = due - renderedFrames;
        if (todo > MaxSilentBacklog) {
            renderedFrames = due - MaxSilentBacklog;
            todo = MaxSilentBacklog;
        }
        left.resize(SilentRenderFrames);
        right.resize(SilentRenderFrames);
        while (todo > 0 && turn.nsecsElapsed() < SendBudgetNs) {
            const int frames = int(std::min<qint64>(todo, SilentRenderFrames));
            fl().fluid_synth_write_float(synth.get(), frames, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < frames; ++i)
                peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
            todo -= frames;
            renderedFrames += frames;
        }
    }

    void unload()
    {
        timer.stop();
        if (synth)
            fl().fluid_synth_all_sounds_off(synth.get(), -1);
        driver.reset();
        song.reset();
        state = State::Stopped;
        cursor = 0;
        basePosition = 0;
    }

    static QStringList soundFontCandidates()
    {
        // default-GM is Debian's choice among the installed General MIDI fonts.
        static const char *const names[] = {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"};
        static const char *const folders[] = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
        QStringList found;
        for (const char *name : names)
            for (const char *folder : folders) {
                const QString path = QLatin1String(folder) + QLatin1Char('/') + QLatin1String(name);
                if (QFileInfo(path).isFile())
                    found << path;
            }
        return found;
    }
};

MidiEngine::MidiEngine(QObject *parent) : MidiEngine(Output::Automatic, parent) {}

MidiEngine::MidiEngine(Output output, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(this, output))
{
}

MidiEngine::~MidiEngine()
{
    d->unload();
}

bool MidiEngine::open(const QString &path)
{
    d->unload();
    QString why;
    std::optional<MidiFile> file = MidiFile::read(path, &why);
    if (!file) {
        qCInfo(lcMidi) << "cannot play" << path << ":" << why;
        return false;
    }
    if (!d->ensureSynth()) {
        qCWarning(lcMidi) << "cannot play" << path << ": no General MIDI sound font can be loaded";
        return false;
    }
    d->song = std::move(file);
    fl().fluid_synth_system_reset(d->synth.get());
    d->applyGain();
    d->openDevice();
    d->state = Private::State::Playing;
    d->startClock();
    d->timer.start(0);   // the first events go out from the event loop, never inside open()
    return true;
}

void MidiEngine::play()
{
    if (d->state == Private::State::Paused) {
        d->state = Private::State::Playing;
        d->startClock();
        d->timer.start(0);
    } else if (d->state == Private::State::Ended) {
        d->cursor = 0;
        d->basePosition = 0;
        d->chaseTo(0);
        d->state = Private::State::Playing;
        d->startClock();
        d->timer.start(0);
    }
}

void MidiEngine::pause()
{
    if (d->state != Private::State::Playing)
        return;
    d->basePosition = position();
    d->state = Private::State::Paused;
    d->timer.stop();
    fl().fluid_synth_all_sounds_off(d->synth.get(), -1);
}

void MidiEngine::stop()
{
    d->unload();
}

bool MidiEngine::isOpen() const { return d->state != Private::State::Stopped; }
bool MidiEngine::isPaused() const { return d->state == Private::State::Paused; }
bool MidiEngine::isPlaying() const { return d->state == Private::State::Playing; }
bool MidiEngine::isAtEnd() const { return d->state == Private::State::Ended; }

double MidiEngine::duration() const
{
    return d->song ? d->song->duration() : 0.0;
}

double MidiEngine::position() const
{
    if (d->state == Private::State::Playing)
        return std::min(d->elapsedPosition(), d->song->duration());
    return d->basePosition;
}

void MidiEngine::seek(double seconds)
{
    if (d->state == Private::State::Stopped || std::isnan(seconds))
        return;
    const double target = std::clamp(seconds, 0.0, d->song->duration());
    fl().fluid_synth_all_sounds_off(d->synth.get(), -1);
    const std::vector<MidiEvent> &events = d->song->events();
    d->cursor = size_t(std::lower_bound(events.begin(), events.end(), target,
                                        [](const MidiEvent &e, double t) { return e.seconds < t; })
                       - events.begin());
    d->chaseTo(d->cursor);
    d->basePosition = target;
    switch (d->state) {
    case Private::State::Playing:
        d->startClock();
        d->timer.start(0);
        break;
    case Private::State::Ended:
        if (target < d->song->duration())
            d->state = Private::State::Paused;
        break;
    default:
        break;
    }
}

void MidiEngine::setVolumeDb(double db)
{
    d->volumeDb = std::isnan(db) ? 0.0 : std::min(db, 0.0);
    d->applyGain();
}

double MidiEngine::volumeDb() const { return d->volumeDb; }

void MidiEngine::setMute(bool on)
{
    d->muted = on;
    d->applyGain();
}

bool MidiEngine::isMuted() const { return d->muted; }

double MidiEngine::synthGain() const
{
    return d->synth ? double(fl().fluid_synth_get_gain(d->synth.get())) : 0.0;
}

int MidiEngine::channelProgram(int channel) const
{
    int font = 0, bank = 0, preset = 0;
    if (!d->synth || channel < 0 || channel > 15
        || fl().fluid_synth_get_program(d->synth.get(), channel, &font, &bank, &preset) != FLUID_OK)
        return -1;
    return preset;
}

int MidiEngine::channelController(int channel, int controller) const
{
    int value = 0;
    if (!d->synth || channel < 0 || channel > 15 || controller < 0 || controller > 127
        || fl().fluid_synth_get_cc(d->synth.get(), channel, controller, &value) != FLUID_OK)
        return -1;
    return value;
}

bool MidiEngine::hasAudioDevice() const
{
    return bool(d->driver);
}

double MidiEngine::takeRenderedPeak()
{
    const double peak = d->peak;
    d->peak = 0;
    return peak;
}

QString MidiEngine::soundFontPath()
{
    const QStringList found = Private::soundFontCandidates();
    return found.isEmpty() ? QString() : found.first();
}
