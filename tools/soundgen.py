#!/usr/bin/env python3
"""Synthesises the game's sounds into data/sounds/ as 22050 Hz mono 16-bit WAV files.

    python3 tools/soundgen.py            write every sound
    python3 tools/soundgen.py --check    regenerate in memory and compare with the files on disk
    python3 tools/soundgen.py --out DIR  write somewhere else

Only the standard library is used, and the output is the same byte for byte on every machine: the maths is
plain IEEE double arithmetic (sine, exp and log are computed here, not taken from the platform's libm, whose last
bits may differ; the built-in sum() is avoided, as Python 3.12 changed how it rounds), and the noise comes from
our own xorshift generator with fixed seeds.

Loudness: effects are brought to a common short-term level (the loudest 200 ms window), the music to a lower
overall level, and nothing peaks above -1 dBFS.
"""

import argparse
import io
import math
import os
import struct
import sys
import wave

RATE = 22050

# ---------------------------------------------------------------------------------------------------------------
# Deterministic maths

PI = 3.141592653589793
TWO_PI = 6.283185307179586
HALF_PI = 1.5707963267948966
LN2 = 0.6931471805599453


def dsin(x):
    """sin(x) from + - * / and floor only."""
    x -= TWO_PI * math.floor(x / TWO_PI)  # [0, 2pi)
    if x > PI:
        x -= TWO_PI  # (-pi, pi]
    if x > HALF_PI:
        x = PI - x
    elif x < -HALF_PI:
        x = -PI - x
    x2 = x * x
    term = x
    total = x
    for n in range(1, 10):
        term *= -x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


def dexp(x):
    """exp(x) from + - * / and an exact power-of-two scaling."""
    k = math.floor(x / LN2 + 0.5)
    r = x - k * LN2
    term = 1.0
    total = 1.0
    for n in range(1, 18):
        term *= r / n
        total += term
    return math.ldexp(total, k)


def dlog(x):
    """Natural log of x > 0: an exact split into mantissa and exponent, then the atanh series."""
    m, e = math.frexp(x)  # x = m * 2**e, m in [0.5, 1)
    if m < 0.7071067811865476:
        m *= 2.0
        e -= 1
    z = (m - 1.0) / (m + 1.0)
    z2 = z * z
    term = z
    total = 0.0
    for n in range(1, 40, 2):
        total += term / n
        term *= z2
    return 2.0 * total + e * LN2


def dpow(x, y):
    return dexp(y * dlog(x)) if x > 0.0 else 0.0


def midi_hz(note):
    return 440.0 * dexp((note - 69) / 12.0 * LN2)


TABLE_SIZE = 4096
SINE = [dsin(TWO_PI * i / TABLE_SIZE) for i in range(TABLE_SIZE + 1)]


def osc(phase):
    """A sine of `phase` cycles, from the table with linear interpolation (error far below one 16-bit step)."""
    x = (phase - math.floor(phase)) * TABLE_SIZE
    i = int(x)
    a = SINE[i]
    return a + (SINE[i + 1] - a) * (x - i)


def decay_factor(tau):
    """Per-sample multiplier of an exponential decay with time constant `tau` seconds."""
    return dexp(-1.0 / (tau * RATE))


class Noise:
    """xorshift32: white noise in [-1, 1)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483648.0 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() + 1.0) * 0.5


class Svf:
    """Chamberlin state-variable filter. It is only stable well below a sixth of the rate, so the cut-off is capped."""

    def __init__(self, q):
        self.damp = 1.0 / q
        self.low = 0.0
        self.band = 0.0

    def tick(self, x, cutoff):
        f = 2.0 * dsin(PI * min(cutoff, RATE / 7.0) / RATE)
        self.low += f * self.band
        high = x - self.low - self.damp * self.band
        self.band += f * high
        return self.low, self.band, high


def one_pole_lowpass(buf, cutoff):
    a = 1.0 - dexp(-TWO_PI * cutoff / RATE)
    y = 0.0
    out = []
    for x in buf:
        y += a * (x - y)
        out.append(y)
    return out


def seconds(t):
    return int(round(t * RATE))


def buffer(duration):
    return [0.0] * seconds(duration)


def mix_into(dest, src, start, gain=1.0, wrap=False):
    n = len(dest)
    for i, x in enumerate(src):
        j = start + i
        if wrap:
            dest[j % n] += x * gain
        elif j < n:
            dest[j] += x * gain


def fade_out(buf, duration):
    n = min(len(buf), seconds(duration))
    for i in range(n):
        buf[len(buf) - n + i] *= (n - 1 - i) / n
    return buf


# ---------------------------------------------------------------------------------------------------------------
# Voices

def partials_note(freq, duration, partials, attack, release, amp=1.0, vibrato=(0.0, 0.0), bend=None):
    """Additive tone: `partials` is a list of (ratio, level, decay tau). Held for `duration`, then released."""
    total = duration + release * 4.0
    n = seconds(total)
    hold = seconds(duration)
    attack_n = max(1, seconds(attack))
    release_d = decay_factor(release)
    decays = [decay_factor(tau) for _, _, tau in partials]
    levels = [level for _, level, _ in partials]
    ratios = [ratio for ratio, _, _ in partials]
    phase = 0.0
    rel = 1.0
    vib_rate, vib_depth = vibrato
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        f = freq
        if vib_depth:
            # The vibrato grows in, as a singer's does.
            f *= 1.0 + vib_depth * min(1.0, t / 0.25) * osc(vib_rate * t)
        if bend:
            f *= bend(t)
        phase += f / RATE
        s = 0.0
        for k in range(len(ratios)):
            s += levels[k] * osc(phase * ratios[k])
            levels[k] *= decays[k]
        if i < attack_n:
            s *= i / attack_n
        if i >= hold:
            rel *= release_d
            s *= rel
        out[i] = s * amp
    return fade_out(out, 0.01)


MALLET = [(1.0, 1.0, 0.8), (2.0, 0.28, 0.35), (3.0, 0.08, 0.18), (4.0, 0.05, 0.06)]
PLUCK = [(1.0, 1.0, 0.32), (2.0, 0.3, 0.15), (3.0, 0.1, 0.08)]
BASS = [(1.0, 1.0, 1.6), (2.0, 0.22, 0.7), (3.0, 0.06, 0.3)]
HORN = [(1.0, 1.0, 3.0), (2.0, 0.5, 2.0), (3.0, 0.28, 1.5), (4.0, 0.15, 1.0), (5.0, 0.08, 0.8),
        (6.0, 0.04, 0.6)]
GLASS = [(1.0, 1.0, 0.5), (2.76, 0.22, 0.14), (5.4, 0.08, 0.05)]


def shaker(noise, duration=0.09):
    n = seconds(duration)
    d = decay_factor(0.022)
    e = 1.0
    low = 0.0
    out = []
    for i in range(n):
        x = noise.next()
        low += 0.35 * (x - low)
        s = (x - low) * e
        if i < 40:
            s *= i / 40
        e *= d
        out.append(s)
    return fade_out(out, 0.01)


def thump(start_hz, end_hz, tau, duration):
    n = seconds(duration)
    d = decay_factor(tau)
    sweep = decay_factor(0.03)
    f = start_hz
    e = 1.0
    phase = 0.0
    out = []
    for i in range(n):
        phase += f / RATE
        f = end_hz + (f - end_hz) * sweep
        s = osc(phase) * e
        if i < 30:
            s *= i / 30
        out.append(s)
        e *= d
    return fade_out(out, 0.01)


# ---------------------------------------------------------------------------------------------------------------
# Music: "GameSound01", a bright, gentle 16-bar loop in C major at 140 beats a minute

BPM = 140
BEAT = 60.0 / BPM
BARS = 16

C4, D4, E4, F4, G4, A4, B4 = 60, 62, 64, 65, 67, 69, 71
C5, D5, E5, F5, G5, A5, B5 = 72, 74, 76, 77, 79, 81, 83
C6, D6 = 84, 86

# (root, chord tones), one chord a bar; it ends on the dominant so the loop falls back into bar 1.
CHORDS = [
    (48, [C4, E4, G4]), (43, [B4 - 12, D4, G4]), (45, [A4 - 12, C4, E4]), (41, [F4 - 12, A4 - 12, C4]),
    (48, [C4, E4, G4]), (43, [B4 - 12, D4, G4]), (41, [F4 - 12, A4 - 12, C4]), (43, [B4 - 12, D4, G4]),
    (45, [A4 - 12, C4, E4]), (41, [F4 - 12, A4 - 12, C4]), (48, [C4, E4, G4]), (43, [B4 - 12, D4, G4]),
    (41, [F4 - 12, A4 - 12, C4]), (43, [B4 - 12, D4, G4]), (48, [C4, E4, G4]), (43, [B4 - 12, D4, F4]),
]

# (note or None for a rest, beats), four beats a bar.
MELODY = [
    [(E5, 1), (G5, 1), (C6, 1.5), (B5, 0.5)],
    [(A5, 1), (G5, 1), (D5, 2)],
    [(C5, 1), (E5, 1), (A5, 1.5), (G5, 0.5)],
    [(F5, 1.5), (E5, 0.5), (D5, 2)],
    [(E5, 1), (G5, 1), (C6, 1.5), (D6, 0.5)],
    [(B5, 1), (G5, 1), (D5, 1), (G5, 1)],
    [(A5, 1), (F5, 1), (C6, 1), (A5, 1)],
    [(G5, 3), (None, 1)],
    [(A5, 1), (C6, 1), (B5, 1), (A5, 1)],
    [(F5, 1.5), (A5, 0.5), (C6, 2)],
    [(G5, 1), (E5, 1), (G5, 1), (C6, 1)],
    [(B5, 1.5), (A5, 0.5), (G5, 2)],
    [(A5, 1), (G5, 1), (F5, 1), (A5, 1)],
    [(G5, 1), (F5, 1), (E5, 1), (D5, 1)],
    [(E5, 1.5), (D5, 0.5), (C5, 2)],
    [(D5, 1), (B4, 1), (D5, 1), (F5, 1)],
]

ARPEGGIO = [0, 1, 2, 1, 3, 2, 1, 2]  # chord tone index per eighth; 3 is the root an octave up


def echo_loop(buf, delay_seconds, feedback):
    """A feedback echo on a loop: what echoes past the end comes back in at the start."""
    n = len(buf)
    d = seconds(delay_seconds)
    out = list(buf)
    for _ in range(2):  # the second pass settles the echoes that wrapped round
        for i in range(n):
            out[i] = buf[i] + feedback * out[i - d]
    return out


def game_sound_01():
    length = seconds(BARS * 4 * BEAT)
    melody = [0.0] * length
    backing = [0.0] * length
    noise = Noise(0x5EED01)
    beat_pos = 0.0
    for bar, notes in enumerate(MELODY):
        assert sum(b for _, b in notes) == 4, bar
        for note, beats in notes:
            if note is not None:
                tone = partials_note(midi_hz(note), beats * BEAT * 0.92, MALLET, 0.004, 0.09)
                mix_into(melody, tone, seconds(beat_pos * BEAT), 0.5, wrap=True)
            beat_pos += beats
    for bar, (root, tones) in enumerate(CHORDS):
        bar_start = bar * 4 * BEAT
        # Bass: root, fifth, root.
        for beat, beats, note in ((0, 2, root), (2, 1, root + 7), (3, 1, root)):
            tone = partials_note(midi_hz(note), beats * BEAT * 0.85, BASS, 0.008, 0.06)
            mix_into(backing, tone, seconds(bar_start + beat * BEAT), 0.3, wrap=True)
        arp_tones = tones + [tones[0] + 12]
        for eighth, index in enumerate(ARPEGGIO):
            tone = partials_note(midi_hz(arp_tones[index]), BEAT * 0.4, PLUCK, 0.003, 0.05)
            mix_into(backing, tone, seconds(bar_start + eighth * BEAT / 2), 0.1, wrap=True)
        for beat in range(4):
            accent = 1.0 if beat % 2 else 0.7
            mix_into(backing, shaker(noise), seconds(bar_start + (beat + 0.5) * BEAT), 0.05 * accent, wrap=True)
            if beat % 2 == 0:
                mix_into(backing, thump(110.0, 52.0, 0.08, 0.3), seconds(bar_start + beat * BEAT), 0.22, wrap=True)
    melody = echo_loop(melody, BEAT * 0.75, 0.3)
    return [m + b for m, b in zip(melody, backing)]


# ---------------------------------------------------------------------------------------------------------------
# Effects

def end_draw():
    """A soft ink plop: a bubble whose pitch rises as it closes, over a little low thud."""
    n = seconds(0.22)
    out = [0.0] * n
    phase = 0.0
    e = 1.0
    d = decay_factor(0.04)
    rise = decay_factor(0.025)
    span = 1.0
    for i in range(n):
        f = 260.0 + 520.0 * (1.0 - span)
        span *= rise
        phase += f / RATE
        s = osc(phase) * e
        if i < 45:
            s *= i / 45
        out[i] = s
        e *= d
    mix_into(out, thump(150.0, 90.0, 0.03, 0.15), 0, 0.45)
    return fade_out(one_pole_lowpass(out, 2500.0), 0.02)


def bee_sound():
    """A short buzz that swells and passes: a band-limited saw with a wing-beat flutter."""
    duration = 0.6
    n = seconds(duration)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        # Pitch rises as the bee comes near and drops as it leaves.
        f = 205.0 * (1.0 + 0.05 * dsin(PI * t / duration) + 0.012 * osc(6.0 * t))
        phase += f / RATE
        # Harmonics fade out towards 3 kHz rather than switching off, which would click as the pitch moves.
        s = 0.0
        for k in range(1, int(3000.0 / f) + 1):
            s += osc(phase * k) / k * min(1.0, (3000.0 - k * f) / 600.0)
        flutter = 1.0 - 0.25 * (0.5 + 0.5 * osc(31.0 * t))
        swell = dsin(PI * t / duration)
        out[i] = s * flutter * swell * swell
    return fade_out(one_pole_lowpass(one_pole_lowpass(out, 1800.0), 2400.0), 0.02)


def dog_anxious():
    """A small whimper: two nasal, wavering cries, the second longer and falling."""
    out = buffer(0.75)
    noise = Noise(0xD06)
    cries = ((0.0, 0.2, (820.0, 1180.0, 1020.0)), (0.27, 0.42, (900.0, 1250.0, 720.0)))
    for start, length, (f0, f1, f2) in cries:
        n = seconds(length)
        phase = 0.0
        breath = Svf(2.0)
        cry = [0.0] * n
        for i in range(n):
            t = i / n
            # Up quickly to the peak, then down more slowly.
            f = f0 + (f1 - f0) * (t / 0.3) if t < 0.3 else f1 + (f2 - f1) * ((t - 0.3) / 0.7)
            f *= 1.0 + 0.02 * osc(9.0 * i / RATE)
            phase += f / RATE
            s = osc(phase) + 0.45 * osc(2.0 * phase) + 0.2 * osc(3.0 * phase) + 0.08 * osc(4.0 * phase)
            _, band, _ = breath.tick(noise.next(), 2200.0)
            s += 0.12 * band
            cry[i] = s * dpow(dsin(PI * t), 0.6)
        mix_into(out, cry, seconds(start))
    return fade_out(one_pole_lowpass(one_pole_lowpass(out, 3500.0), 5000.0), 0.02)


def loss_game_01():
    """A short sad jingle: four soft notes stepping down, the last one held and sagging."""
    out = buffer(2.0)
    steps = ((0.0, G4), (0.32, G4 - 1), (0.64, F4))
    for start, note in steps:
        tone = partials_note(midi_hz(note), 0.26, HORN, 0.025, 0.05)
        mix_into(out, tone, seconds(start), 0.6)
    last = partials_note(midi_hz(E4), 0.85, HORN, 0.03, 0.14, vibrato=(5.5, 0.012),
                         bend=lambda t: 1.0 - 0.03 * max(0.0, t - 0.45))
    mix_into(out, last, seconds(0.96), 0.6)
    under = partials_note(midi_hz(45), 0.85, BASS, 0.03, 0.14)
    mix_into(out, under, seconds(0.96), 0.35)
    return fade_out(one_pole_lowpass(out, 2200.0), 0.05)


def win_game_01():
    """A short happy jingle: a quick rising arpeggio landing on a ringing major chord."""
    out = buffer(1.9)
    for k, note in enumerate((C5, E5, G5)):
        mix_into(out, partials_note(midi_hz(note), 0.1, MALLET, 0.003, 0.06), seconds(0.1 * k), 0.5)
    for note in (C5, E5, G5, C6):
        mix_into(out, partials_note(midi_hz(note), 0.9, MALLET, 0.004, 0.25), seconds(0.32), 0.32)
    mix_into(out, partials_note(midi_hz(48), 0.9, BASS, 0.006, 0.25), seconds(0.32), 0.35)
    for k, note in enumerate((G5 + 12, C6 + 12)):
        mix_into(out, partials_note(midi_hz(note), 0.08, GLASS, 0.002, 0.1), seconds(0.48 + 0.12 * k), 0.16)
    return fade_out(out, 0.05)


def firework(seed, whoosh, low_hz, high_hz, thud_hz, crackles, length):
    """A rocket going up (a noise whoosh rising in pitch), its pop, then a sprinkle of crackles."""
    out = buffer(length)
    noise = Noise(seed)
    n = seconds(whoosh)
    svf = Svf(2.5)
    for i in range(n):
        t = i / n
        cutoff = low_hz * dexp(t * dlog(high_hz / low_hz))
        _, band, _ = svf.tick(noise.next(), cutoff)
        whistle = 0.12 * osc(cutoff * 0.9 * i / RATE)
        out[i] = 0.6 * (band + whistle * t) * t * math.sqrt(t)
    fade = seconds(0.012)
    for i in range(fade):
        out[n - fade + i] *= (fade - i) / fade
    pop_n = seconds(0.25)
    pop = [0.0] * pop_n
    e = 1.0
    d = decay_factor(0.035)
    low = 0.0
    for i in range(pop_n):
        low += 0.5 * (noise.next() - low)
        pop[i] = low * 2.0 * e
        e *= d
    mix_into(out, pop, n, 1.2)
    mix_into(out, thump(thud_hz * 1.8, thud_hz, 0.07, 0.3), n, 0.9)
    start = n + seconds(0.04)
    span = len(out) - start - seconds(0.1)
    for k in range(crackles):
        # Crackles thin out and fade as the sparks fall.
        at = start + int(span * dpow(k / crackles, 1.4) + noise.uniform(0.0, span / crackles))
        level = noise.uniform(0.12, 0.35) * dpow(1.0 - k / crackles, 0.7)
        crackle_n = seconds(0.006)
        crackle = [noise.next() * level * (1.0 - i / crackle_n) * (1.0 - i / crackle_n) for i in range(crackle_n)]
        mix_into(out, crackle, min(at, len(out) - crackle_n))
    return fade_out(one_pole_lowpass(out, 5000.0), 0.05)


def firework_1():
    return firework(0xF1, 0.55, 450.0, 2600.0, 70.0, 26, 1.45)


def firework_2():
    return firework(0xF2, 0.38, 650.0, 3100.0, 55.0, 38, 1.35)


def star_sound():
    """A sparkly ding: a glassy bell with a few bright twinkles rising above it."""
    out = buffer(1.0)
    mix_into(out, partials_note(midi_hz(88), 0.5, GLASS, 0.002, 0.25), 0, 0.6)
    mix_into(out, partials_note(midi_hz(76), 0.5, GLASS, 0.002, 0.25), 0, 0.25)
    noise = Noise(0x57A2)
    for k in range(6):
        note = 91 + 2 * k + int(noise.uniform(0.0, 2.0))
        at = 0.03 + 0.035 * k + noise.uniform(0.0, 0.015)
        twinkle = partials_note(midi_hz(note), 0.02, [(1.0, 1.0, 0.04)], 0.002, 0.02)
        mix_into(out, twinkle, seconds(at), 0.14 * (1.0 - k / 8))
    return fade_out(out, 0.05)


def button_click_01():
    """A soft click: a short wooden tock with a rounded attack."""
    out = buffer(0.08)
    mix_into(out, thump(1100.0, 750.0, 0.009, 0.06), 0, 0.7)
    mix_into(out, thump(480.0, 420.0, 0.016, 0.07), 0, 0.45)
    return fade_out(one_pole_lowpass(out, 4000.0), 0.01)


# ---------------------------------------------------------------------------------------------------------------
# Levels and files

PEAK_CEILING = 0.891  # -1 dBFS
EFFECT_LEVEL_DB = -16.0
MUSIC_LEVEL_DB = -19.0


def db_to_gain(db):
    return dexp(db / 20.0 * dlog(10.0))


def plain_sum(values):
    # Left to right, as every Python before 3.12 summed floats (the built-in sum now compensates, and so rounds
    # differently).
    total = 0.0
    for v in values:
        total += v
    return total


def loudest_window_rms(buf, window=0.2):
    """The RMS of the loudest `window` seconds, stepping 10 ms; a shorter sound counts as padded with silence."""
    n = seconds(window)
    hop = seconds(0.01)
    squares = [x * x for x in buf]
    best = 0.0
    for start in range(0, max(1, len(buf) - n + hop), hop):
        best = max(best, plain_sum(squares[start:start + n]))
    return math.sqrt(best / n)


def overall_rms(buf):
    return math.sqrt(plain_sum(x * x for x in buf) / len(buf))


# name, builder, level measure, level in dB (relative trims are by ear: low sounds seem quieter than high ones)
SOUNDS = [
    ("GameSound01", game_sound_01, overall_rms, MUSIC_LEVEL_DB),
    ("EndDraw", end_draw, loudest_window_rms, EFFECT_LEVEL_DB - 2.0),
    ("BeeSound", bee_sound, loudest_window_rms, EFFECT_LEVEL_DB - 3.0),
    ("DogAnxious", dog_anxious, loudest_window_rms, EFFECT_LEVEL_DB - 1.0),
    ("LossGame01", loss_game_01, loudest_window_rms, EFFECT_LEVEL_DB),
    ("WinGame01", win_game_01, loudest_window_rms, EFFECT_LEVEL_DB),
    ("Firework_1", firework_1, loudest_window_rms, EFFECT_LEVEL_DB - 1.0),
    ("Firework_2", firework_2, loudest_window_rms, EFFECT_LEVEL_DB - 1.0),
    ("StarSound", star_sound, loudest_window_rms, EFFECT_LEVEL_DB - 2.0),
    ("ButtonClick01", button_click_01, loudest_window_rms, EFFECT_LEVEL_DB - 9.0),
]


def normalise(buf, measure, level_db):
    level = measure(buf)  # square roots are exactly rounded everywhere
    peak = max(abs(x) for x in buf)
    gain = min(db_to_gain(level_db) / level, PEAK_CEILING / peak)
    return [x * gain for x in buf]


def wav_bytes(buf):
    frames = bytearray()
    for x in buf:
        frames += struct.pack("<h", max(-32767, min(32767, int(round(x * 32767.0)))))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out.getvalue()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Synthesise the game's sounds.")
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "data", "sounds")))
    parser.add_argument("--check", action="store_true", help="compare with the files on disk instead of writing")
    parser.add_argument("--only", action="append", help="just this sound (repeatable)")
    args = parser.parse_args()

    failed = False
    for name, build, measure, level_db in SOUNDS:
        if args.only and name not in args.only:
            continue
        data = wav_bytes(normalise(build(), measure, level_db))
        path = os.path.join(args.out, name + ".wav")
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            print(("same     " if same else "DIFFERS  ") + path)
            failed = failed or not same
        else:
            os.makedirs(args.out, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print("wrote %s (%.2f s)" % (path, (len(data) - 44) / 2 / RATE))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
