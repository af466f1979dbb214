/*
 * Synthesises sound effects and looping music as single-channel 16-bit samples from text settings.
 * Both entry points check their settings, add notes into a buffer of doubles, then scale the whole
 * mix by its loudest peak, so the gains of single notes matter only relative to each other. An
 * effect plays a note list once and leaves room for tails and echoes, while music fills a fixed
 * number of bars and wraps its tails round. Randomness comes from seeded generators, so equal
 * settings give equal sound, and adding or reordering draws changes the result for a given seed.
 */
#include "tools/datagen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
const double PI = 3.14159265358979323846;

// Xorshift generator giving values strictly between -1 and 1. A zero state would stay zero for
// good, so the constructor sets the lowest bit; seeds 6 and 7 therefore give the same sequence.
class Noise
{
public:
    explicit Noise(uint32_t nSeed) : m_nState(nSeed | 1u) {}
    double Next()
    {
        m_nState ^= m_nState << 13;
        m_nState ^= m_nState >> 17;
        m_nState ^= m_nState << 5;
        return (m_nState / 4294967296.0) * 2.0 - 1.0;
    }

private:
    uint32_t m_nState;
};

enum WaveKind
{
    WAVE_SINE,
    WAVE_SQUARE,
    WAVE_TRI,
    WAVE_SAW,
    WAVE_BELL
};

// Named once per sound, not per sample.
int WaveKindOf(const std::string& strWave)
{
    if (strWave == "square")
        return WAVE_SQUARE;
    if (strWave == "tri")
        return WAVE_TRI;
    if (strWave == "saw")
        return WAVE_SAW;
    if (strWave == "bell")
        return WAVE_BELL;
    // Any name not matched above, a misspelt one included, plays as a sine.
    return WAVE_SINE;
}

// Phase is counted in cycles, not radians, and only its fraction counts. For the triangle, p = 0
// gives -1, 0.5 gives 1 and 0.75 gives 0.
double Wave(int nKind, double fPhase)
{
    const double p = fPhase - std::floor(fPhase);
    switch (nKind)
    {
    case WAVE_SQUARE:
        return p < 0.5 ? 0.6 : -0.6;
    case WAVE_TRI:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case WAVE_SAW:
        return (2 * p - 1) * 0.7;
    case WAVE_BELL:
        // The three weights add up to 1, which keeps the sum within -1 to 1.
        return std::sin(2 * PI * p) * 0.7 + std::sin(2 * PI * p * 2.76) * 0.2 + std::sin(2 * PI * p * 5.4) * 0.1;
    default:
        return std::sin(2 * PI * p);
    }
}

// Square and saw waves are rounded off above a few kHz: bright but not harsh.
int IsEdgedWave(int nKind)
{
    return nKind == WAVE_SQUARE || nKind == WAVE_SAW;
}

const double SOFTEN = 0.55; // one-pole low-pass step, about 3 kHz at 22050 Hz

int16_t ToSample(double v)
{
    // Clamping comes before the cast, since a value beyond the 16-bit range would not survive it;
    // full scale maps to 32000, just under the limit of 32767.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000.0));
}

// Attack-decay envelope of one note of length fLength (seconds) at time t.
double Envelope(double t, double fLength, double fAttack, double fRelease)
{
    // The end is exclusive, so fTail below is above zero. Attack and release multiply, so they may
    // overlap in a short note: with length 0.1, attack 0.08 and release 0.05, t = 0.07 gives 0.875
    // * 0.6 = 0.525.
    if (t < 0 || t >= fLength)
        return 0;
    double e = 1.0;
    if (t < fAttack)
        e = t / fAttack;
    const double fTail = fLength - t;
    if (fTail < fRelease)
        e *= fTail / fRelease;
    return e;
}
} // namespace

double NoteFrequency(const std::string& strNote)
{
    if (strNote.empty())
        return 0;
    // A leading digit or dot means the text is already a frequency in Hz.
    if ((strNote[0] >= '0' && strNote[0] <= '9') || strNote[0] == '.')
        return std::atof(strNote.c_str());
    static const int aSemis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(strNote[0])));
    if (c < 'A' || c > 'G')
        return 0; // a rest
    // Semitones count up from C, where the octave number changes. Eb3 gives 4 - 1 = 3, then (3 +
    // 1) * 12 + 3 = 51, about 155.6 Hz; A4 gives 69, exactly 440. Without an octave number, 4 is
    // used.
    int nSemi = aSemis[c - 'A'];
    size_t i = 1;
    if (i < strNote.size() && strNote[i] == '#')
        ++nSemi, ++i;
    else if (i < strNote.size() && strNote[i] == 'b')
        --nSemi, ++i;
    const int nOctave = i < strNote.size() ? std::atoi(strNote.c_str() + i) : 4;
    const int nMidi = (nOctave + 1) * 12 + nSemi;
    return 440.0 * std::pow(2.0, (nMidi - 69) / 12.0);
}

// Returns 1 on success; on failure it returns 0 with pError set and leaves pOut untouched.
int SynthEffect(const Params& p, std::vector<int16_t>* pOut, std::string* pError)
{
    const int nWave = WaveKindOf(p.GetString("wave", "sine"));
    const double fAttack = std::max(0.001f, p.GetFloat("attack", 0.004f));
    const double fRelease = std::max(0.002f, p.GetFloat("release", 0.05f));
    const double fSweep = p.GetFloat("sweep", 1.0f); // frequency ratio over each note
    const double fVibrato = p.GetFloat("vibrato", 0.0f);
    const double fNoise = p.GetFloat("noise", 0.0f);
    const double fVolume = p.GetFloat("vol", 0.6f);
    const double fHarmony = p.GetFloat("fifth", 0.0f); // a fifth above, for fuller chords
    const int bOverlap = p.GetInt("ring", 0);           // notes ring on under the next ones
    struct Note
    {
        double fFreq, fStart, fLength;
    };
    std::vector<Note> aNotes;
    double fTime = 0;
    for (const std::string& item : p.GetList("notes"))
    {
        const size_t colon = item.find(':');
        if (colon == std::string::npos)
        {
            *pError = "a note needs NAME:SECONDS: " + item;
            return 0;
        }
        // Text that is no number reads as 0 and so fails the range check, as in "C4:x".
        const double fLength = std::atof(item.c_str() + colon + 1);
        if (fLength <= 0 || fLength > 10)
        {
            *pError = "bad note length: " + item;
            return 0;
        }
        const double f = NoteFrequency(item.substr(0, colon));
        // Ringing lengthens the sound but not the step to the next note. Two notes of 0.2 s with
        // the default ring time last 0.6 s each, yet the second still starts at 0.2.
        aNotes.push_back({f, fTime, bOverlap ? fLength + p.GetFloat("ringtime", 0.4f) : fLength});
        fTime += fLength;
    }
    if (aNotes.empty())
    {
        *pError = "an effect needs notes=";
        return 0;
    }
    double fEnd = 0;
    for (const Note& n : aNotes)
        fEnd = std::max(fEnd, n.fStart + n.fLength);
    std::vector<float> aEcho = p.GetFloats("echo");
    // Echo needs exactly two numbers; any other count turns it off.
    const double fEchoDelay = aEcho.size() == 2 ? aEcho[0] : 0.0, fEchoGain = aEcho.size() == 2 ? aEcho[1] : 0.0;
    // Room for four repeats; with a feedback of 0.5 the fourth is down to about 0.06.
    if (fEchoDelay > 0)
        fEnd += fEchoDelay * 4;
    const size_t nSamples = static_cast<size_t>(fEnd * SYNTH_RATE) + 1;
    std::vector<double> aMix(nSamples, 0.0);
    Noise noise(static_cast<uint32_t>(p.GetInt("seed", 7)));
    for (const Note& n : aNotes)
    {
        // Phases are summed sample by sample, so sweep and vibrato bend the pitch without jumps in
        // the wave.
        double fPhase = 0, fPhase5 = 0, fLow = 0, fSoft = 0;
        const size_t s0 = static_cast<size_t>(n.fStart * SYNTH_RATE);
        const size_t nLen = static_cast<size_t>(n.fLength * SYNTH_RATE);
        for (size_t i = 0; i < nLen && s0 + i < nSamples; ++i)
        {
            const double t = i / static_cast<double>(SYNTH_RATE);
            const double k = t / n.fLength;
            // The sweep is even in pitch, not in Hz: a ratio of 2 rises an octave over the note
            // and stands at 1.41 halfway.
            double f = n.fFreq * std::pow(fSweep, k);
            if (fVibrato > 0)
                f *= 1.0 + fVibrato * std::sin(2 * PI * 6.0 * t);
            fPhase += f / SYNTH_RATE;
            fPhase5 += f * 1.5 / SYNTH_RATE;
            // A rest has frequency 0 and no tone, but the noise below still sounds, so a rest can
            // serve as a pure noise hit.
            double v = n.fFreq > 0 ? Wave(nWave, fPhase) : 0.0;
            if (fHarmony > 0 && n.fFreq > 0)
                v += fHarmony * Wave(nWave, fPhase5);
            if (IsEdgedWave(nWave))
            {
                fSoft += SOFTEN * (v - fSoft);
                v = fSoft;
            }
            if (fNoise > 0)
            {
                // Noise through a one-pole low-pass that closes over the note.
                const double a = 0.05 + 0.9 * (1.0 - k);
                fLow += a * (noise.Next() - fLow);
                // A noise setting of 1 removes the tone entirely; the factor 1.6 raises the
                // filtered noise, which the low-pass has made quieter.
                v = v * (1.0 - fNoise) + fLow * fNoise * 1.6;
            }
            aMix[s0 + i] += v * Envelope(t, n.fLength, fAttack, fRelease);
        }
    }
    if (fEchoDelay > 0)
    {
        const size_t d = static_cast<size_t>(fEchoDelay * SYNTH_RATE);
        // Running forward in place reads samples that already hold echoes, which makes the
        // repeats: a gain of 0.5 gives 0.5, 0.25, 0.125. Running backward would give a single
        // echo.
        for (size_t i = d; i < nSamples; ++i)
            aMix[i] += aMix[i - d] * fEchoGain;
    }
    // The tiny starting peak keeps an all-silent mix from dividing by zero.
    double fPeak = 1e-9;
    for (double v : aMix)
        fPeak = std::max(fPeak, std::fabs(v));
    pOut->resize(nSamples);
    for (size_t i = 0; i < nSamples; ++i)
    {
        // A short fade at the very end so the last sample is silence.
        const double fade = std::min(1.0, (nSamples - 1 - i) / (0.004 * SYNTH_RATE));
        (*pOut)[i] = ToSample(aMix[i] / fPeak * fVolume * fade);
    }
    return 1;
}

namespace
{
// Chord roots as scale degrees (I ii iii IV V vi) of a major key.
int DegreeSemis(const std::string& strDegree, int* pMinor)
{
    // Names match by case, and the tables run in parallel with the loop's count of 7, so a new
    // chord must be added to all of them.
    static const char* aNames[] = {"I", "ii", "iii", "IV", "V", "vi", "bVII"};
    static const int aSemis[] = {0, 2, 4, 5, 7, 9, 10};
    static const int aMinor[] = {0, 1, 1, 0, 0, 1, 0};
    for (int i = 0; i < 7; ++i)
        if (strDegree == aNames[i])
        {
            *pMinor = aMinor[i];
            return aSemis[i];
        }
    *pMinor = 0;
    // An unknown name, such as "iv", falls back to the major chord on the root.
    return 0;
}

double MidiFreq(int n)
{
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// Adds one note into the loop buffer; whatever runs past the end wraps to the start.
void AddNote(std::vector<double>& aMix, double fStart, double fLength, double fFreq, int nWave,
             double fGain, double fAttack, double fRelease)
{
    // The buffer must not be empty, since positions are taken modulo its length; in a loop of 1000
    // samples, a note from 900 puts its sample 150 at 50.
    const size_t nLoop = aMix.size();
    const size_t s0 = static_cast<size_t>(fStart * SYNTH_RATE);
    const size_t nLen = static_cast<size_t>(fLength * SYNTH_RATE);
    double fPhase = 0, fSoft = 0;
    for (size_t i = 0; i < nLen; ++i)
    {
        const double t = i / static_cast<double>(SYNTH_RATE);
        fPhase += fFreq / SYNTH_RATE;
        // Notes decay gently, like plucked or struck tones.
        const double fDecay = std::exp(-t * 2.2);
        double v = Wave(nWave, fPhase);
        if (IsEdgedWave(nWave))
        {
            fSoft += SOFTEN * (v - fSoft);
            v = fSoft;
        }
        aMix[(s0 + i) % nLoop] += fGain * v * Envelope(t, fLength, fAttack, fRelease) * fDecay;
    }
}

// Kind 0 is a kick, 1 a snare and anything else a hat. The generator is shared by reference, so
// successive noise hits differ; a kick draws nothing from it.
void AddDrum(std::vector<double>& aMix, double fStart, int nKind, Noise& noise, double fGain)
{
    const size_t nLoop = aMix.size();
    const size_t s0 = static_cast<size_t>(fStart * SYNTH_RATE);
    const double fLength = nKind == 0 ? 0.18 : (nKind == 1 ? 0.14 : 0.04);
    const size_t nLen = static_cast<size_t>(fLength * SYNTH_RATE);
    double fPhase = 0, fLow = 0;
    for (size_t i = 0; i < nLen; ++i)
    {
        const double t = i / static_cast<double>(SYNTH_RATE);
        // The exponential alone would leave about 2% of a kick at its cut-off, so the envelope's
        // release takes it to zero.
        const double env = std::exp(-t * (nKind == 0 ? 22 : (nKind == 1 ? 28 : 90))) * Envelope(t, fLength, 0.001, 0.01);
        double v;
        if (nKind == 0)
        {
            fPhase += (55 + 90 * std::exp(-t * 40)) / SYNTH_RATE; // kick: falling sine
            v = std::sin(2 * PI * fPhase);
        }
        else
        {
            const double n = noise.Next();
            fLow += 0.5 * (n - fLow);
            // Subtracting the low-passed noise from the noise leaves the high part, which makes
            // the hat thin.
            v = nKind == 1 ? (fLow * 0.7 + 0.3 * std::sin(2 * PI * 190 * t)) : (n - fLow); // snare, hat
        }
        aMix[(s0 + i) % nLoop] += fGain * v * env;
    }
}
} // namespace

int SynthMusic(const Params& p, std::vector<int16_t>* pOut, std::string* pError)
{
    const double fTempo = p.GetFloat("tempo", 110);
    const int nBars = p.GetInt("bars", 8);
    std::vector<std::string> aChords = p.GetList("progression");
    if (fTempo < 40 || fTempo > 240 || nBars < 1 || nBars > 64 || aChords.empty())
    {
        *pError = "music needs tempo= (40-240), bars= (1-64) and progression=";
        return 0;
    }
    // Turns the root's frequency back into a note number, so a root given in Hz snaps to the
    // nearest semitone; C4 gives 60.
    const int nRoot = static_cast<int>(std::lround(12 * std::log2(NoteFrequency(p.GetString("root", "C4")) / 440.0))) + 69;
    const double fBeat = 60.0 / fTempo;
    const double fBar = 4 * fBeat;
    // A whole number of samples per beat keeps every bar the same length.
    const size_t nBeat = static_cast<size_t>(fBeat * SYNTH_RATE);
    // Later timing uses this truncated beat, not fBeat, to stay in step with the buffer. At tempo
    // 110 a beat is 12027.27 samples, cut to 12027.
    const double fBeatExact = nBeat / static_cast<double>(SYNTH_RATE);
    std::vector<double> aMix(nBeat * 4 * static_cast<size_t>(nBars), 0.0);
    (void)fBar;
    const int nLead = WaveKindOf(p.GetString("lead", "tri"));
    const int nPad = WaveKindOf(p.GetString("pad", "sine"));
    const int nBass = WaveKindOf(p.GetString("bass", "tri"));
    const double fSwing = p.GetFloat("swing", 0.0f);
    const int bDrums = p.GetInt("drums", 1);
    const double fDensity = p.GetFloat("density", 0.6f);
    Noise dice(static_cast<uint32_t>(p.GetInt("seed", 1)));
    // Drums have their own generator, so switching them on or off leaves the melody unchanged.
    Noise drums(99);
    // Semitones of a major scale over ten steps; nStep indexes this table, hence the clamp to 0-9.
    static const int aScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    int nLastStep = 4;
    for (int bar = 0; bar < nBars; ++bar)
    {
        int bMinor = 0;
        // The progression starts over when there are more bars than chords.
        const int nChord = DegreeSemis(aChords[static_cast<size_t>(bar) % aChords.size()], &bMinor);
        const int aTriad[] = {0, bMinor ? 3 : 4, 7};
        const double t0 = bar * 4 * fBeatExact;
        // pad: the chord held over the bar
        for (int k = 0; k < 3; ++k)
            AddNote(aMix, t0, 4 * fBeatExact, MidiFreq(nRoot + nChord + aTriad[k]), nPad, 0.07, 0.08, 0.3);
        // bass: root and fifth on the beats
        for (int b = 0; b < 4; ++b)
            AddNote(aMix, t0 + b * fBeatExact, fBeatExact * 0.9,
                    MidiFreq(nRoot - 12 + nChord + ((b % 2) ? 7 : 0)), nBass, 0.22, 0.005, 0.05);
        // lead: a walk over the scale that leans toward the chord's notes
        for (int e = 0; e < 8; ++e)
        {
            // The draw comes first in the test, so every eighth uses one. Only the odd eighths can
            // drop out, about 40% of them at density 0.6.
            if ((dice.Next() + 1) / 2 > fDensity && e % 2 == 1)
                continue;
            // Moves at most two steps either way, as 2.2 times the draw rounds to between -2 and
            // 2.
            int nStep = nLastStep + static_cast<int>(std::lround(dice.Next() * 2.2));
            nStep = std::clamp(nStep, 0, 9);
            if (e % 4 == 0)
            {
                // land on a chord tone on the strong eighths
                int nBest = nStep, nDist = 99;
                for (int s = 0; s < 10; ++s)
                {
                    // Interval above the chord root, with 24 added to keep it from going negative:
                    // over V, scale note 2 gives (2 - 7 + 24) % 12 = 7, its fifth. On equal
                    // distance the lower step wins.
                    const int semis = (aScale[s] - nChord + 24) % 12;
                    if ((semis == 0 || semis == aTriad[1] || semis == 7) && std::abs(s - nStep) < nDist)
                        nBest = s, nDist = std::abs(s - nStep);
                }
                nStep = nBest;
            }
            nLastStep = nStep;
            // Swing delays the off-beat eighths only; 0.33 puts them near two thirds of the beat,
            // a triplet feel.
            const double fOff = (e % 2 == 1) ? fSwing * fBeatExact * 0.5 : 0.0;
            AddNote(aMix, t0 + e * fBeatExact / 2 + fOff, fBeatExact * 0.45, MidiFreq(nRoot + 12 + aScale[nStep]),
                    nLead, 0.16, 0.005, 0.06);
        }
        if (bDrums)
            for (int s = 0; s < 8; ++s)
            {
                const double t = t0 + s * fBeatExact / 2;
                // Kick on beats one and three, snare on two and four, hat on every eighth; drums=
                // above 1 adds a kick just after beat three.
                if (s == 0 || s == 4 || (bDrums > 1 && s == 5))
                    AddDrum(aMix, t, 0, drums, 0.35);
                if (s == 2 || s == 6)
                    AddDrum(aMix, t, 1, drums, 0.18);
                AddDrum(aMix, t, 2, drums, 0.06);
            }
    }
    double fPeak = 1e-9;
    for (double v : aMix)
        fPeak = std::max(fPeak, std::fabs(v));
    const double fVolume = p.GetFloat("vol", 0.55f);
    pOut->resize(aMix.size());
    // No fade at the end here, unlike in an effect: the last sample must run on into the first.
    for (size_t i = 0; i < aMix.size(); ++i)
        (*pOut)[i] = ToSample(aMix[i] / fPeak * fVolume);
    return 1;
}
