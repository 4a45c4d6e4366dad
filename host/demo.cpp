/*
 * Synthesises six short tunes with covers and publishes a page that plays them. Demo drives the
 * path: each DemoTrack passes through Tune to samples and through WaveFile to bytes, and lands as
 * a file in the ScratchFolder. The file paths, title and artist then become one track entry in the
 * settings, which are loaded back into the session's object before PublishPage runs. The scratch
 * folder has to outlive that call, because the settings name files inside it.
 */
#include "host/demo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <random>
#include <string>

#include "host/document_file.h"
#include "host/host_error.h"
#include "host/object_session.h"
#include "host/page_writer.h"
#include "host/setting_text.h"
#include "host/stored_settings.h"
#include "platform/base/code_page.h"
#include "platform/draw/cover_image.h"

namespace {

// The highest partial in the table is the fourth harmonic of note 88, about 5274 Hz, which stays
// under half this rate, so no partial aliases.
constexpr int kRate = 22050;
constexpr double kNoteSeconds = 0.32;
// Each row has to give all ten notes: a missing one would be zero, which Tune plays as a tone of
// about 8 Hz and not as a rest.
constexpr int kNotes = 10;
constexpr int kHarmonics = 4;
constexpr int kCoverSize = 480;

// Six short tunes, each its own melody (MIDI note numbers), timbre (harmonic strengths)
// and decay, so the tracks sound apart; the cover colour tells them apart by eye.
struct DemoTrack {
    const char* title;
    const char* artist;
    int notes[kNotes];
    // Entry h is the strength of the partial at h + 1 times the note's frequency. Tune divides by
    // the sum, so only the ratios matter, but the sum must not be zero.
    double harmonics[kHarmonics];
    // The exponent's rate: 5.0 leaves about a fifth of the level when a 0.32 second note ends, 1.0
    // leaves nearly three quarters.
    double decay;  // per second
    COLORREF cover;
};

// Titles and artists must not hold a "|", since Demo joins them with it. The page's introduction
// says "six tracks" in words, so it has to follow a change in the number of rows.
constexpr DemoTrack kDemoTracks[] = {
    {"Morning Bell", "The Cube Quartet", {72, 76, 79, 84, 79, 76, 72, 79, 84, 88}, {1.0, 0.0, 0.45, 0.2}, 5.0,
     RGB(214, 96, 48)},
    {"Copper Steps", "Ada Marlow", {60, 62, 64, 65, 67, 65, 64, 62, 60, 55}, {1.0, 0.5, 0.33, 0.25}, 2.5,
     RGB(56, 132, 196)},
    {"Tide Table", "Sine Brothers", {57, 64, 69, 64, 57, 64, 69, 72, 71, 69}, {1.0, 0.0, 0.0, 0.0}, 1.5,
     RGB(40, 160, 120)},
    {"Lantern Walk", "Orla Finch", {67, 67, 74, 74, 76, 72, 74, 71, 69, 67}, {1.0, 0.0, 0.33, 0.0}, 3.5,
     RGB(196, 160, 40)},
    {"Paper Kites", "Glass Harbour", {81, 79, 76, 74, 76, 79, 81, 84, 86, 88}, {1.0, 0.25, 0.0, 0.12}, 7.0,
     RGB(150, 72, 180)},
    {"Night Ferry", "Marvane Ensemble", {45, 52, 48, 55, 52, 57, 55, 52, 48, 45}, {1.0, 0.6, 0.4, 0.3}, 1.0,
     RGB(60, 70, 110)},
};

// Renders the notes one after another by adding sine partials. A note takes 7056 samples, so a
// tune has 70560 and lasts 3.2 seconds.
std::vector<std::int16_t> Tune(const DemoTrack& track)
{
    const int noteLength = int(kNoteSeconds * kRate);
    double total = 0;
    for (double strength : track.harmonics)
        total += strength;
    std::vector<std::int16_t> samples;
    samples.reserve(std::size_t(noteLength) * kNotes);
    for (int note : track.notes) {
        // Twelve equal semitones double the frequency: note 69 gives 440 Hz, 81 gives 880 and 57
        // gives 220.
        const double frequency = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        for (int i = 0; i < noteLength; ++i) {
            const double t = double(i) / kRate;
            // A quick attack and a release at the note's end keep the joins free of clicks.
            const double envelope = std::min({1.0, t / 0.008, (kNoteSeconds - t) / 0.02}) * std::exp(-track.decay * t);
            double value = 0;
            for (int h = 0; h < kHarmonics; ++h)
                value += track.harmonics[h] * std::sin(2 * std::numbers::pi * frequency * (h + 1) * t);
            // Dividing by the total keeps the sum of partials within -1 to 1, and the envelope
            // does not exceed 1, so the result stays within about 16384 either way and fits 16
            // bits.
            samples.push_back(std::int16_t(std::lround(0.5 * 32767 * envelope * value / total)));
        }
    }
    return samples;
}

// A folder of its own under the system's temporary folder, removed with everything in it
// when the demo is done.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        // The playlist joins its fields with "|": a path holding one would split wrongly.
        if (base.string().find('|') != std::string::npos)
            throw HostError(HostError::kFileError, "the temporary folder " + base.string() + " has a '|' in its name");
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("marvane-demo-" + std::to_string(random()));
            std::error_code error;
            // False also when the name is already taken, so a folder that existed before is not
            // adopted and later deleted; another random name is tried instead.
            if (std::filesystem::create_directory(candidate, error))
                m_path = candidate.string() + "/";
        }
        if (m_path.empty())
            throw HostError(HostError::kFileError, "cannot make a temporary folder in " + base.string());
    }
    // Runs when Demo throws as well, so it uses the error-code overload: an exception from here
    // during unwinding would end the program.
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    // A copy would remove the same folder a second time, while the other object still relied on
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Writes the low `size` bytes of the value, least significant first: 22050 (0x5622) in four bytes
// becomes 22 56 00 00.
void AppendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// A mono 16-bit PCM WAV file holding `samples` at `rate` samples a second.
std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples, int rate)
{
    const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    // The array type admits only four-character literals with their terminator, which is not
    // written.
    auto text = [&bytes](const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(tag[i]));
    };
    text("RIFF");
    // The RIFF size counts what follows this field: 36 more header bytes and the samples. A tune's
    // 141120 data bytes give 141156.
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    text("WAVE");
    text("fmt ");
    AppendLittleEndian(bytes, 16, 4);                       // format chunk size
    AppendLittleEndian(bytes, 1, 2);                        // PCM
    AppendLittleEndian(bytes, 1, 2);                        // mono
    AppendLittleEndian(bytes, std::uint32_t(rate), 4);      // frames a second
    AppendLittleEndian(bytes, std::uint32_t(rate) * 2, 4);  // bytes a second
    AppendLittleEndian(bytes, 2, 2);                        // bytes a frame
    AppendLittleEndian(bytes, 16, 2);                       // bits a sample
    text("data");
    AppendLittleEndian(bytes, dataSize, 4);
    for (std::int16_t sample : samples)
        AppendLittleEndian(bytes, std::uint16_t(sample), 2);
    return bytes;
}

// Quotes a path for a POSIX shell when it holds anything beyond the plain characters.
std::string ShellWord(const std::string& text)
{
    constexpr char kPlain[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+";
    // Empty text has to be quoted too, or the shell would see no argument at all.
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos)
        return text;
    std::string quoted = "'";
    // A single quote cannot appear inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

}  // namespace

int Demo(const Options& options)
{
    if (!options.operands.empty())
        throw HostError(HostError::kBadInput, "unexpected argument '" + options.operands.front() + "'");
    const std::string folder = options.out.empty() ? std::string("marvane-demo/") : options.out;

    // Declared before the library and the session, so it is destroyed after them and the files
    // last as long as the object that names them.
    ScratchFolder scratch;
    ExtensionLibrary library;
    ObjectSession session(library, options, "");
    // Starting from the object's own stored state keeps its other settings as they are.
    StoredSettings settings = StoredSettings::Decode(session.object().Store(), "the demo object");
    settings.Set("tracks=");
    int number = 1;
    for (const DemoTrack& track : kDemoTracks) {
        const std::string audio = scratch.path() + "track" + std::to_string(number) + ".wav";
        const std::string cover = scratch.path() + "cover" + std::to_string(number) + ".png";
        WriteFileAtomically(audio, WaveFile(Tune(track), kRate));
        if (!SaveCoverImage(FromUtf8(cover), number, track.cover, kCoverSize))
            throw HostError(HostError::kFileError, "cannot write " + cover + ": " + LastErrorText());
        settings.Set("track+=" + EscapeText(FromUtf8(audio + "|" + track.title + "|" + track.artist + "|" + cover)));
        ++number;
    }
    // The edits so far touched only the decoded copy; the object takes them up here, before it is
    // published.
    session.object().Load(settings.Encode(), "the demo object");

    const PageIntro intro = { "Marvane audio player",
        "A cube of six tracks with their covers: press play, or use the arrow keys or a swipe "
        "to turn to the next track, and drag the slider to move within one." };
    std::cout << PublishPage({ &session }, folder, "index.html", intro) << "\n";
    // The folder can come from the user, so it is quoted to let the printed command be pasted even
    // when the path holds a space.
    std::cout << "to open it: python3 -m http.server --directory " << ShellWord(folder)
              << " 8000, then visit http://localhost:8000/\n";
    return 0;
}
