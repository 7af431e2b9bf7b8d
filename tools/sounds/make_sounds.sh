#!/usr/bin/env bash
# Makes every sound of the game: the OGG Vorbis clips in content/sounds/ and the sound list
# content/tuning/sounds.json. Everything is synthesised here with sox and spoken by
# espeak-ng; the output is committed, so the game itself never needs either tool.
#
#   tools/sounds/make_sounds.sh            # every sound, then the sound list
#   tools/sounds/make_sounds.sh voice ui   # only those groups (names: see the end of the file)
#
# Needs sox with OGG Vorbis (Debian: sox, libsox-fmt-all), espeak-ng and python3. Noise is
# seeded (sox -R), so a run on the same tool versions gives the same samples.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dest="$root/content/sounds"
list="$root/content/tuning/sounds.json"

for tool in sox espeak-ng python3; do
    command -v "$tool" >/dev/null || { echo "make_sounds: $tool not found" >&2; exit 2; }
done
sox -h | grep -q 'vorbis' || { echo "make_sounds: this sox cannot write OGG Vorbis (apt-get install libsox-fmt-all)" >&2; exit 2; }

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
cd "$T"
mkdir -p "$dest"

R=44100       # effects and music
VR=22050      # voice, espeak-ng's own rate
Q=3           # Vorbis quality

# Working files are raw mono 32-bit float (*.f32) at $R.
# new OUT EFFECTS...     : synthesise from nothing (sox synth and effects)
# fx IN OUT EFFECTS...   : process a working file
# place OUT SECONDS EV...: mix clips at times (FILE@SECONDS[@GAIN_DB]); see sndtool.py
# emit IN NAME PEAK_DB [QUALITY]: encode content/sounds/NAME.ogg with its peak at PEAK_DB
new() { local o=$1; shift; sox -R -V2 -n -r "$R" -c 1 -t f32 "$o" "$@"; }
fx() { local i=$1 o=$2; shift 2; sox -R -V2 -t f32 -r "$R" -c 1 "$i" -t f32 "$o" "$@"; }
place() { python3 "$here/sndtool.py" place "$1" "$R" "${@:2}"; }
xloop() { python3 "$here/sndtool.py" loop "$1" "$2" "$R" "$3"; }
emit() {
    sox -R -V2 -t f32 -r "$R" -c 1 "$1" -C "${4:-$Q}" "$dest/$2.ogg" gain -n "$3"
    printf '  %-22s %6.2f s\n' "$2.ogg" "$(soxi -D "$dest/$2.ogg")"
}
# emit_loop IN NAME PEAK_DB: an effect loop, turned to start at its quietest point and
# encoded a little finer, so the encoder's error at the file's ends does not click at
# the seam.
emit_loop() { python3 "$here/sndtool.py" turn "$1" turned.f32 "$R"; emit turned.f32 "$2" "$3" 5; }
# A whole number of samples, for cutting loops exactly.
samples() { python3 -c "print(round($1 * $R))"; }
# The middle period of a sound made three periods long: filters and modulators have
# settled by then and nothing of sox's last samples is kept, so the end runs on into the
# start. cycle IN OUT SECONDS.
cycle() { fx "$1" "$2" trim "$(samples "$3")s" "$(samples "$3")s"; }

# A decaying sine partial: partial OUT FREQ SECONDS [GAIN_DB]
partial() { new "$1" synth "$3" sine "$2" fade l 0.001 "$3" "$3" gain "${4:-0}"; }

# Interface clicks: soft, short, quieter than anything in play.
make_ui() {
    partial a.f32 880 0.12
    partial b.f32 1318.5 0.16
    partial c.f32 2637 0.06 -14
    place ui_confirm.f32 0 a.f32@0 c.f32@0 b.f32@0.055@-1 c.f32@0.055@-3
    emit ui_confirm.f32 ui_confirm -10

    new a.f32 synth 0.12 triangle 659.3 gain -6 lowpass 2500 fade l 0.002 0.12 0.118
    new b.f32 synth 0.18 triangle 493.9 gain -6 lowpass 1800 fade l 0.002 0.18 0.178
    place ui_decline.f32 0 a.f32@0 b.f32@0.075@-1
    emit ui_decline.f32 ui_decline -12
}

# A cart struck: a tinny clang over a bonk. make_cart_hit_one N BASE_HZ PARTIAL_SPREAD
make_cart_hit_one() {
    local n=$1 base=$2 shift=$3 i=0 ev=()
    for ratio in 1 1.69 2.81 4.18 6.11 8.74; do
        local len gain
        len=$(python3 -c "print(round(0.9 / $ratio ** 0.55, 3))")
        gain=$(python3 -c "print(round(-2.2 * $i, 1))")
        partial "p$i.f32" "$(python3 -c "print(round($base * $ratio * (1 + $shift * $i), 1))")" "$len" "$gain"
        ev+=("p$i.f32@0.004")
        i=$((i + 1))
    done
    new bonk.f32 synth 0.18 sine 150/55 fade l 0.001 0.18 0.178
    new knock.f32 synth 1 whitenoise trim "0.$n" 0.03 gain -6 bandpass 1800 1.5q fade l 0 0.03 0.03
    place hit.f32 0 "${ev[@]}" bonk.f32@0 knock.f32@0@-2
    fx hit.f32 hit2.f32 overdrive 4 gain -n -6 compand 0.002,0.2 6:-60,-60,-20,-12,0,-6 -3 -90 0.002 reverb 20 60 25
    emit hit2.f32 "cart_hit_$n" -4
}
make_cart() {
    make_cart_hit_one 1 330 0.01
    make_cart_hit_one 2 285 -0.015

    # Explosions: a falling boom, a noise body with a grit of crackles, a room after it.
    local n
    for n in 1 2; do
        local low=$((80 + 20 * n)) off="0.$((3 * n))"
        new boom.f32 synth 1.3 sine "$low/27" fade l 0.002 1.3 1.29
        new body.f32 synth 4 brownnoise trim "$off" 2.2 gain -6 lowpass 1400 fade l 0.003 2.2 2.19
        new crack.f32 synth 4 whitenoise trim "$off" 0.3 gain -6 highpass 900 fade l 0.001 0.3 0.3
        new grit.f32 synth 4 whitenoise trim "1.$n" 0.05 gain -6 bandpass 3200 2q fade l 0.001 0.05 0.05
        local second=""
        [ "$n" = 2 ] && second="body.f32@0.16@-4"
        place blast.f32 0 boom.f32@0 body.f32@0 crack.f32@0@-5 $second \
            grit.f32@0.31@-14 grit.f32@0.42@-17 grit.f32@0.55@-15 grit.f32@0.71@-19 \
            grit.f32@0.86@-20 grit.f32@1.05@-22
        fx blast.f32 blast2.f32 overdrive 10 gain -n -6 compand 0.005,0.5 6:-60,-60,-24,-12,0,-3 -1 -90 0.005 \
            pad 0 0.6 reverb 45 50 80 lowpass 7000
        emit blast2.f32 "cart_explode_$n" -1
    done

    # Driving: a small engine putting at 24 firings a second, a motor whine and the tyres on
    # grass. Every period fits 2 s a whole number of times.
    new pulse.f32 synth 6 square 24 0 0 12 gain -6 lowpass 260 lowpass 260
    new whine.f32 synth 6 sawtooth 96 gain -6 lowpass 900 tremolo 12 35
    new tone.f32 synth 6 sine 48
    place engine.f32 0 pulse.f32@0 whine.f32@0@-6 tone.f32@0@-12
    cycle engine.f32 engine1.f32 2
    new tyres.f32 synth 2.3 brownnoise gain -6 bandpass 450 0.8q highpass 120 tremolo 3 30
    xloop tyres.f32 tyres1.f32 0.3
    place drive.f32 2 engine1.f32@0 tyres1.f32@0@-8 --wrap
    emit_loop drive.f32 cart_driving -9
}

# The club through the air and into the ball (the crack at 0.22 s, where the golfer's down
# swing meets the ball), and the follow-through.
make_swing() {
    local n
    for n in 1 2; do
        local top=$((2000 + 400 * n))
        new air.f32 synth 4 pinknoise trim "0.$n" 0.75 gain -6 lowpass 450 lowpass 450
        fx air.f32 rise.f32 trim 0 0.24 synth 0.24 sine amod "350/$top" fade p 0.2 0.24 0.01
        fx air.f32 fall.f32 trim 0.24 0.5 synth 0.5 sine amod "$top/500" fade q 0.005 0.5 0.48
        new tick.f32 synth 1 whitenoise trim "0.$((n + 4))" 0.012 gain -6 highpass 2500 fade l 0 0.012 0.012
        partial tock.f32 "$((1700 + 150 * n))" 0.07
        partial wood.f32 620 0.09
        place swing.f32 0 rise.f32@0 fall.f32@0.22@-2 tick.f32@0.22@-3 tock.f32@0.22@-6 wood.f32@0.22@-4
        fx swing.f32 swing2.f32 gain -n -6 compand 0.002,0.1 6:-60,-60,-20,-10,0,-4 -2 -90 0.002
        emit swing2.f32 "golf_swing_$n" -3
    done
}

# A bright rising sweep with an arpeggio on top.
make_power_up() {
    new sweep.f32 synth 0.7 square 220/880 tremolo 16 60 gain -6 lowpass 3500 fade h 0.05 0.7 0.25
    local ev=(sweep.f32@0@-8) t=0 note
    for note in C5 E5 G5 C6 E6; do
        new "n$t.f32" synth 0.35 triangle "$note" fade l 0.002 0.35 0.34
        ev+=("n$t.f32@0.$((t * 11))@-3")
        t=$((t + 1))
    done
    new shine.f32 synth 0.6 sine C7 tremolo 22 70 fade q 0.1 0.6 0.4
    place up.f32 0 "${ev[@]}" shine.f32@0.45@-12
    fx up.f32 up2.f32 pad 0 0.2 reverb 30 50 40
    emit up2.f32 golf_power_up -5
}

# Seven charge stages, each higher and fuller: a rising attack, then a humming sustain that
# the golfer fades out at the down swing.
make_charge() {
    local n
    for n in 1 2 3 4 5 6 7; do
        local f cut trem depth len=2.6
        f=$(python3 -c "print([261.63, 293.66, 329.63, 392.0, 440.0, 523.25, 659.26][$n - 1])")
        cut=$((1400 + 650 * n)); trem=$((3 + 2 * n)); depth=$((15 + 7 * n))
        new rise.f32 synth 0.3 sawtooth "$(python3 -c "print($f / 2)")/$f" gain -6 lowpass "$cut" fade q 0.02 0.3 0.01
        new hum.f32 synth "$len" sawtooth "$f/$(python3 -c "print(round($f * 1.04, 2))")" gain -6 lowpass "$cut" \
            tremolo "$trem" "$depth" fade q 0.01 "$len" 2.1
        local ev=(rise.f32@0 hum.f32@0.28)
        if [ "$n" -ge 3 ]; then
            new oct.f32 synth "$len" square "$(python3 -c "print($f * 2)")" gain -6 lowpass "$cut" lowpass "$cut" \
                tremolo "$trem" "$depth" fade q 0.05 "$len" 2.0
            ev+=("oct.f32@0.28@$((-26 + 2 * n))")
        fi
        if [ "$n" -ge 5 ]; then
            new sub.f32 synth "$len" sine "$(python3 -c "print($f / 2)")" fade q 0.05 "$len" 2.0
            ev+=("sub.f32@0.28@-18")
        fi
        if [ "$n" -ge 4 ]; then
            new fizz.f32 synth 4 whitenoise trim "0.$n" "$len" gain -6 highpass 6000 tremolo $((2 * trem)) 80 \
                fade q 0.2 "$len" 2.0
            ev+=("fizz.f32@0.28@$((-32 + 2 * n))")
        fi
        place charge.f32 0 "${ev[@]}"
        local fxs=()
        [ "$n" -ge 6 ] && fxs=(chorus 0.7 0.9 40 0.4 0.5 2 -t)
        fx charge.f32 charge2.f32 "${fxs[@]}" gain -n -6 compand 0.01,0.3 6:-60,-60,-20,-10,0,-5 -2 -90 0.01 \
            pad 0 0.1 reverb 25 50 40
        emit charge2.f32 "charge_$n" "$(python3 -c "print(round(-10 + $n, 1))")"
    done
}

# Flight loops: the ball's rush of air, and the roar of the ball on fire.
make_flight() {
    new wind.f32 synth 6 pinknoise trim 0.7 3.4 gain -6 bandpass 700 1.1q tremolo 0.6667 30
    new whistle.f32 synth 6 whitenoise trim 2.1 3.4 gain -6 bandpass 1900 8q tremolo 1 60
    new rumble.f32 synth 6 brownnoise trim 1.3 3.4 gain -6 lowpass 220
    place air.f32 0 wind.f32@0 whistle.f32@0@-9 rumble.f32@0@-6
    xloop air.f32 air1.f32 0.4
    emit_loop air1.f32 ball_air -9

    new roar.f32 synth 6 brownnoise trim 0.4 2.3 gain -6 lowpass 900 tremolo 7 40
    new crackle.f32 synth 6 whitenoise trim 3.1 2.3 gain -6 highpass 3000 tremolo 23 90 tremolo 5 60
    place fire.f32 0 roar.f32@0 crackle.f32@0@-16
    xloop fire.f32 fire1.f32 0.3
    new hum1.f32 synth 6 sawtooth 110 gain -6 lowpass 1200 tremolo 10 50
    new hum2.f32 synth 6 sawtooth 165 gain -6 lowpass 1500 tremolo 10 50
    place hum.f32 0 hum1.f32@0 hum2.f32@0@-4
    cycle hum.f32 hum3.f32 2
    place charged.f32 2 fire1.f32@0 hum3.f32@0@-13 --wrap
    emit_loop charged.f32 ball_charged -6
}

# The ball meeting the course and the holes.
make_ball() {
    local n
    for n in 1 2; do
        new thud.f32 synth 0.2 sine "$((100 + 12 * n))/45" fade l 0.002 0.2 0.198
        new dirt.f32 synth 4 brownnoise trim "0.$n" 0.14 gain -6 lowpass 380 fade l 0.001 0.14 0.14
        new grass.f32 synth 4 whitenoise trim "1.$n" 0.09 gain -6 bandpass 3000 1q fade l 0.001 0.09 0.09
        place land.f32 0 thud.f32@0 dirt.f32@0@-2 grass.f32@0.005@-20
        fx land.f32 land2.f32 gain -n -6 compand 0.002,0.1 6:-60,-60,-20,-10,0,-4 -2 -90 0.002
        emit land2.f32 "ball_landing_$n" -4
    done

    # The cup's rim: a hard plastic tink.
    for n in 1 2; do
        local f=$((1100 + 90 * n))
        partial a.f32 "$f" 0.2
        partial b.f32 "$(python3 -c "print($f * 2.32)")" 0.13 -5
        partial c.f32 "$(python3 -c "print($f * 3.71)")" 0.07 -9
        new click.f32 synth 1 whitenoise trim "0.$((n + 2))" 0.008 gain -6 highpass 2000 fade l 0 0.008 0.008
        place cup.f32 0 a.f32@0 b.f32@0 c.f32@0 click.f32@0@-4
        fx cup.f32 cup2.f32 pad 0 0.1 reverb 15 50 20
        emit cup2.f32 "ball_hit_cup_$n" -6
    done

    # Plugged: a soft thwock into the turf.
    for n in 1 2; do
        new thw.f32 synth 0.15 sine "$((230 + 25 * n))/75" fade l 0.002 0.15 0.148
        new mud.f32 synth 4 brownnoise trim "2.$n" 0.12 gain -6 lowpass 650 fade l 0.003 0.12 0.117
        new squelch.f32 synth 4 brownnoise trim "3.$n" 0.1 gain -6 lowpass 300 synth 0.1 sine amod 900/250 fade l 0.005 0.1 0.095
        place plug.f32 0 thw.f32@0 mud.f32@0@-3 squelch.f32@0.02@-6
        fx plug.f32 plug2.f32 lowpass 2500 gain -n -6 compand 0.002,0.1 6:-60,-60,-20,-10,0,-4 -2 -90 0.002
        emit plug2.f32 "ball_plugged_$n" -5
    done

    # A springy hop.
    new boing.f32 synth 0.36 sine 190/650 tremolo 24 45 fade l 0.005 0.36 0.32
    new twang.f32 synth 0.4 pluck 147 fade l 0 0.4 0.4
    place jump.f32 0 boing.f32@0 twang.f32@0@-8
    emit jump.f32 ball_jump -6

    # In the hole: the ball rattles around the cup, then drops with a hollow plonk.
    for n in 1 2; do
        local times=(0 0.09 0.16 0.215 0.255 0.285) ev=() i=0
        [ "$n" = 2 ] && times=(0 0.07 0.13 0.18 0.22 0.25 0.272)
        for t in "${times[@]}"; do
            partial "k$i.f32" "$((1700 + 130 * (i % 3) + 60 * n))" 0.06
            new "kn$i.f32" synth 1 whitenoise trim "0.$((i + 1))" 0.01 gain -6 bandpass 2600 2q fade l 0 0.01 0.01
            ev+=("k$i.f32@$t@$((-2 * i))" "kn$i.f32@$t@$((-3 - 2 * i))")
            i=$((i + 1))
        done
        local drop=$(python3 -c "print(${times[-1]} + 0.06)")
        new plonk.f32 synth 0.3 sine "$((330 + 20 * n))/210" fade l 0.002 0.3 0.298
        new thump.f32 synth 4 brownnoise trim "0.$((5 + n))" 0.12 gain -6 lowpass 500 fade l 0.002 0.12 0.118
        place hole.f32 0 "${ev[@]}" plonk.f32@"$drop" thump.f32@"$drop"@-4
        fx hole.f32 hole2.f32 pad 0 0.25 reverb 35 40 15
        emit hole2.f32 "ball_in_hole_$n" -4
    done
}

# Applause: a crowd of single claps placed by sndtool's score; the biggest adds cheers.
make_claps() {
    local i
    for i in 0 1 2 3 4 5 6 7; do
        local centre=$((900 + 190 * i))
        new burst.f32 synth 2 whitenoise trim "0.$((i + 1))" 0.07 gain -6 highpass 400 bandpass "$centre" 1.2q \
            fade l 0.0005 0.07 0.0695
        place "clap_$i.f32" 0 burst.f32@0 burst.f32@0.006@-6 burst.f32@0.013@-12
    done
    local kind seconds peak
    for kind in low med high; do
        case $kind in low) seconds=2.6 peak=-9 ;; med) seconds=3.6 peak=-6 ;; high) seconds=5 peak=-3 ;; esac
        python3 "$here/sndtool.py" score score.txt "$R" "$seconds" 7 "$kind"
        mapfile -t ev < score.txt
        local extra=()
        if [ "$kind" = high ]; then
            new cheer.f32 synth 8 pinknoise trim 1.5 "$seconds" gain -6 bandpass 650 0.7q tremolo 2.3 25 \
                fade q 0.3 "$seconds" 2.5
            # A two-note whistle from the crowd: up, a breath, up and down.
            new up.f32 synth 0.2 sine 1500/2600 fade q 0.03 0.2 0.04
            new down.f32 synth 0.4 sine 2200/2700 fade q 0.03 0.4 0.01
            new fall.f32 synth 0.3 sine 2700/1500 fade q 0 0.3 0.25
            place whistle.f32 0 up.f32@0 down.f32@0.27 fall.f32@0.67
            extra=(cheer.f32@0@-6 whistle.f32@0.35@-12 up.f32@1.6@-16 whistle.f32@2.3@-17)
        fi
        place claps.f32 0 "${ev[@]}" "${extra[@]}"
        fx claps.f32 claps2.f32 pad 0 0.3 reverb 40 50 60 gain -n -6 compand 0.01,0.3 6:-60,-60,-20,-12,0,-6 -2 -90 0.01
        emit claps2.f32 "claps_$kind" "$peak"
    done
}

# The shop: coins, taking up a club, buying one.
coin() { # coin OUT FREQ: a small bell partial set
    partial c1.f32 "$2" 0.35
    partial c2.f32 "$(python3 -c "print($2 * 2.76)")" 0.2 -6
    partial c3.f32 "$(python3 -c "print($2 * 5.4)")" 0.1 -12
    place "$1" 0 c1.f32@0 c2.f32@0 c3.f32@0
}
make_shop() {
    local n
    coin k0.f32 2093; coin k1.f32 2489; coin k2.f32 2349; coin k3.f32 2794; coin k4.f32 2637
    place coins1.f32 0 k0.f32@0 k1.f32@0.07@-2 k2.f32@0.13@-3 k3.f32@0.21@-4 k4.f32@0.26@-6
    place coins2.f32 0 k3.f32@0 k0.f32@0.05@-2 k4.f32@0.12@-3 k2.f32@0.17@-5 k1.f32@0.24@-6
    for n in 1 2; do
        fx "coins$n.f32" c.f32 pad 0 0.2 reverb 25 50 30
        emit c.f32 "shop_coins_$n" -6
    done

    new air.f32 synth 4 pinknoise trim 2.2 0.2 gain -6 lowpass 500 synth 0.2 sine amod 600/2400 fade p 0.15 0.2 0.04
    partial m1.f32 1400 0.35
    partial m2.f32 3310 0.22 -6
    partial m3.f32 5120 0.12 -10
    new tonk.f32 synth 0.12 sine 300/180 fade l 0.002 0.12 0.118
    place equip.f32 0 air.f32@0@-4 m1.f32@0.14 m2.f32@0.14 m3.f32@0.14 tonk.f32@0.14@-4
    fx equip.f32 equip2.f32 pad 0 0.15 reverb 20 50 30
    emit equip2.f32 shop_equip_club -5

    local ev=() t=0 note
    for note in 2093 2637 2349 3136 2794 2489 3520 3136; do
        coin "p$t.f32" "$note"
        ev+=("p$t.f32@$(python3 -c "print(0.05 * $t)")@$((-6 - t))")
        t=$((t + 1))
    done
    t=0
    for note in C5 E5 G5 C6; do
        new "b$t.f32" synth 1.2 pluck "$note" fade l 0 1.2 1.2
        new "s$t.f32" synth 1.2 sine "$note" fade l 0.005 1.2 1.2
        ev+=("b$t.f32@0.$((t * 9))" "s$t.f32@0.$((t * 9))@-10")
        t=$((t + 1))
    done
    for note in C5 E5 G5; do
        new "h$note.f32" synth 1.0 triangle "$note" tremolo 6 20 fade q 0.05 1.0 0.6
        ev+=("h$note.f32@0.3@-14")
    done
    place buy.f32 0 "${ev[@]}"
    fx buy.f32 buy2.f32 pad 0 0.3 reverb 35 50 50
    emit buy2.f32 shop_purchase_club -3
}

# The menu music: 16 bars at 120 beats a minute (32 s), plucked chords on an off-beat strum,
# a bass, a light kit and a bell tune in the second half. Notes that ring past the end are
# wrapped to the start (and the reverb runs over three passes), so the loop has no seam.
make_music() {
    # Times in milliseconds: a bar is 2000, an eighth 250.
    sec() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
    new kick.f32 synth 0.32 sine 160/42 fade l 0.001 0.32 0.318
    new kclick.f32 synth 1 whitenoise trim 0.3 0.006 gain -6 lowpass 3000 fade l 0 0.006 0.006
    place k.f32 0 kick.f32@0 kclick.f32@0@-10
    new sn.f32 synth 2 whitenoise trim 0.6 0.18 gain -6 bandpass 1900 0.9q fade l 0.001 0.18 0.178
    new snb.f32 synth 0.12 sine 210/170 fade l 0.001 0.12 0.118
    place s.f32 0 sn.f32@0 snb.f32@0@-6
    new hat.f32 synth 2 whitenoise trim 1.1 0.05 gain -6 highpass 7500 fade l 0 0.05 0.05
    new shaker.f32 synth 2 whitenoise trim 1.4 0.07 gain -6 highpass 5000 fade p 0.03 0.07 0.04

    # Chords by bar as pluck voicings, bass notes (root, then the note of the last eighth),
    # and the tune as eighth:note pairs.
    local chords=(C G Am F C G F G Am F C G Am F G G7)
    declare -A voicing=([C]="C4 E4 G4 C5" [G]="D4 G4 B4 D5" [Am]="C4 E4 A4 C5" [F]="C4 F4 A4 C5"
                        [G7]="D4 F4 G4 B4")
    declare -A root=([C]="C2 G2" [G]="G2 D2" [Am]="A2 E2" [F]="F2 C2" [G7]="G2 B1")
    local tune=(
        ""                                   "" "" "" "" "" "" ""
        "0:E5 2:G5 4:A5 6:G5 7:E5"           "0:A5 2:G5 4:F5 6:E5"
        "0:G5 2:E5 4:C5 6:D5 7:E5"           "0:D5 4:B4 6:D5"
        "0:E5 2:G5 4:A5 6:C6"                "0:A5 2:G5 4:F5 6:A5"
        "0:G5 2:B5 4:D6 6:B5 7:A5"           "0:G5 2:F5 4:D5 6:B4")

    declare -A made=()
    local ev=() b pos acc k note item
    for b in $(seq 0 15); do
        local t0=$((b * 2000)) ch=${chords[$b]}
        # Strum on eighths 0 2 3 5 6 (down, down, up, up, down), 7 ms between strings.
        for pos in 0 2 3 5 6; do
            case $pos in 0) acc=-7 ;; 2|6) acc=-10 ;; *) acc=-13 ;; esac
            local notes=(${voicing[$ch]})
            if [ "$pos" = 3 ] || [ "$pos" = 5 ]; then notes=($(printf '%s\n' "${notes[@]}" | tac)); fi
            k=0
            for note in "${notes[@]}"; do
                if [ -z "${made[pl_$note]:-}" ]; then
                    new "pl_$note.f32" synth 0.9 pluck "$note" 0 0 60 30 85 gain -6 lowpass 5000 fade l 0 0.9 0.9
                    made[pl_$note]=1
                fi
                ev+=("pl_$note.f32@$(sec $((t0 + pos * 250 + 7 * k)))@$acc")
                k=$((k + 1))
            done
        done
        # Bass: the root on beats 1 and 3, the second note on the last eighth.
        local r=(${root[$ch]})
        for note in "${r[@]}"; do
            if [ -z "${made[bs_$note]:-}" ]; then
                new "bs_$note.f32" synth 0.45 triangle "$note" gain -6 lowpass 900 fade l 0.004 0.45 0.44
                new "bt_$note.f32" synth 0.45 pluck "$note" gain -6 lowpass 1200 fade l 0 0.45 0.45
                place "b_$note.f32" 0 "bs_$note.f32@0" "bt_$note.f32@0@-6"
                made[bs_$note]=1
            fi
        done
        ev+=("b_${r[0]}.f32@$(sec $t0)@-3" "b_${r[0]}.f32@$(sec $((t0 + 1000)))@-4"
             "b_${r[1]}.f32@$(sec $((t0 + 1750)))@-6")
        # Kit: kick on 1 and 3 (and the last eighth every other bar), snare on 2 and 4, hats
        # on every eighth, leaning on the off-beats, and a shaker in the second half.
        ev+=("k.f32@$(sec $t0)@-2" "k.f32@$(sec $((t0 + 1000)))@-3"
             "s.f32@$(sec $((t0 + 500)))@-9" "s.f32@$(sec $((t0 + 1500)))@-9")
        if [ $((b % 2)) = 1 ]; then ev+=("k.f32@$(sec $((t0 + 1750)))@-7"); fi
        for pos in 0 1 2 3 4 5 6 7; do
            if [ $((pos % 2)) = 1 ]; then acc=-15; else acc=-21; fi
            ev+=("hat.f32@$(sec $((t0 + pos * 250)))@$acc")
            if [ "$b" -ge 8 ] && [ $((pos % 2)) = 1 ]; then
                ev+=("shaker.f32@$(sec $((t0 + pos * 250 + 125)))@-24")
            fi
        done
        # Tune: a soft bell (a triangle over a sine that modulates itself).
        for item in ${tune[$b]}; do
            pos=${item%%:*}; note=${item#*:}
            if [ -z "${made[bl_$note]:-}" ]; then
                new "bl1_$note.f32" synth 0.7 triangle "$note" fade l 0.003 0.7 0.69
                new "bl2_$note.f32" synth 0.5 sine "$note" synth 0.5 sine fmod "$note" fade l 0.002 0.5 0.49
                place "bl_$note.f32" 0 "bl1_$note.f32@0" "bl2_$note.f32@0@-12"
                made[bl_$note]=1
            fi
            ev+=("bl_$note.f32@$(sec $((t0 + pos * 250)))@-5")
        done
    done
    place song.f32 32 --wrap --peak -3 "${ev[@]}"
    # Effects with memory run over three passes; the middle one is the loop.
    fx song.f32 song2.f32 repeat 2 gain -n -6 compand 0.01,0.25 6:-60,-60,-24,-16,0,-8 -2 -90 0.01 reverb 30 50 60 \
        equalizer 120 1q 2 treble 2
    cycle song2.f32 song3.f32 32
    emit song3.f32 music_main_menu -6
}

# The announcer: espeak-ng's American English with the m3 voice, raised in pitch with a
# wide intonation range, the key word stressed; then sox adds a pitch lift, presence,
# compression for punch and a small hall. take NAME SSML PITCH% RATE LIFT_CENTS
take() {
    local name=$1 text=$2 pitch=$3 rate=$4 lift=$5
    espeak-ng -v en-us+m3 -m -s "$rate" -w raw.wav \
        "<speak><prosody pitch=\"+$pitch%\" range=\"x-high\">$text</prosody></speak>"
    sox -R -V2 raw.wav -r "$VR" -c 1 -C "$Q" "$dest/$name.ogg" \
        silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse \
        gain -10 highpass 110 pitch "$lift" equalizer 2800 1.2q 4 \
        gain -n -6 compand 0.003,0.15 6:-60,-60,-30,-14,-12,-6,0,-3 -2 -90 0.003 \
        chorus 0.8 0.9 30 0.25 0.4 2 -s pad 0.02 0.3 reverb 22 50 35 gain -n -3
    printf '  %-22s %6.2f s\n' "$name.ogg" "$(soxi -D "$dest/$name.ogg")"
}
make_voice() {
    take vo_perfect_1 '<emphasis level="strong">Perfect!</emphasis>' 35 165 200
    take vo_perfect_2 'Per<emphasis level="strong">fect!</emphasis>' 45 150 250
    take vo_excellent_1 '<emphasis level="strong">Excellent!</emphasis>' 35 170 200
    take vo_excellent_2 'Ex<emphasis level="strong">cellent!</emphasis>' 42 160 230
    take vo_great_1 '<emphasis level="strong">Great!</emphasis>' 35 170 200
    take vo_great_2 '<emphasis level="strong">Great!</emphasis>' 48 150 260
    take vo_good_1 'Good!' 25 170 180
    take vo_good_2 'Good!' 32 160 200
    take vo_weak_1 'Weak...' 5 140 100
    take vo_terrible_1 '<emphasis level="strong">Terrible!</emphasis>' 20 155 150
    take vo_result_bad_1 'Bad shot.' 5 150 100
    take vo_result_ok_1 'Okay.' 20 165 150
    take vo_result_good_1 'Good <emphasis level="strong">shot!</emphasis>' 30 170 200
    take vo_result_good_2 'Good <emphasis level="strong">shot!</emphasis>' 40 155 240
    take vo_result_perfect_1 'Perfect <emphasis level="strong">shot!</emphasis>' 38 165 220
    take vo_result_perfect_2 '<emphasis level="strong">Perfect</emphasis> shot!' 45 155 250
    take vo_result_plugged_1 '<emphasis level="strong">Plugged!</emphasis>' 28 165 180
    take vo_result_holed_1 'Holed <emphasis level="strong">it!</emphasis>' 40 165 220
    take vo_result_holed_2 '<emphasis level="strong">Holed</emphasis> it!' 48 150 260
    take vo_result_dunked_1 '<emphasis level="strong">Dunked!</emphasis>' 40 165 220
    take vo_result_slam_dunk_1 'Slam <emphasis level="strong">dunk!</emphasis>' 45 165 240
    take vo_result_slam_dunk_2 '<emphasis level="strong">Slam</emphasis> dunk!' 50 150 270
    take vo_result_bounce_out_1 'Bounce <emphasis level="strong">out!</emphasis>' 30 170 180
    take vo_result_bounce_out_holed_1 'Bounce out... and <emphasis level="strong">in!</emphasis>' 40 160 220
    take vo_result_close_call_1 'Close <emphasis level="strong">call!</emphasis>' 32 165 200
    take vo_result_trick_shot_1 '<emphasis level="strong">Trick</emphasis> shot!' 42 165 230
    take vo_result_trick_shot_2 'Trick <emphasis level="strong">shot!</emphasis>' 48 150 260
}

# The sound list: one entry per sound name, its kind, whether it loops and its clips (every
# content/sounds/ file whose name starts with the clip stem and ends in _N, or is the stem).
# In the order a round first plays them, which is the order the game decodes them ahead.
write_list() {
    python3 - "$dest" "$list" <<'EOF'
import json, os, re, sys
dest, out = sys.argv[1], sys.argv[2]
table = """
MUSIC_MAIN_MENU                      Music loop music_main_menu
SFX_UI_BUTTON_DECLINE                SFX   -    ui_decline
SFX_UI_BUTTON_CONFIRM                SFX   -    ui_confirm
SFX_GAME_CHARGE_1                    SFX   -    charge_1
SFX_ANNOUNCER_PERFECT                VO    -    vo_perfect
SFX_ANNOUNCER_EXCELLENT              VO    -    vo_excellent
SFX_ANNOUNCER_GREAT                  VO    -    vo_great
SFX_ANNOUNCER_GOOD                   VO    -    vo_good
SFX_ANNOUNCER_WEAK                   VO    -    vo_weak
SFX_ANNOUNCER_TERRIBLE               VO    -    vo_terrible
SFX_GAME_GOLF_SWING                  SFX   -    golf_swing
SFX_GAME_BALL_AIR                    SFX   loop ball_air
SFX_GAME_BALL_LANDING                SFX   -    ball_landing
SFX_MENU_RESULT_CLAPS_LOW            SFX   -    claps_low
SFX_MENU_RESULT_CLAPS_MED            SFX   -    claps_med
SFX_MENU_RESULT_CLAPS_HIGH           SFX   -    claps_high
SFX_ANNOUNCER_RESULT_BAD             VO    -    vo_result_bad
SFX_ANNOUNCER_RESULT_OK              VO    -    vo_result_ok
SFX_ANNOUNCER_RESULT_GOOD            VO    -    vo_result_good
SFX_ANNOUNCER_RESULT_PERFECT         VO    -    vo_result_perfect
SFX_GAME_CHARGE_2                    SFX   -    charge_2
SFX_GAME_CHARGE_3                    SFX   -    charge_3
SFX_GAME_CHARGE_4                    SFX   -    charge_4
SFX_GAME_CHARGE_5                    SFX   -    charge_5
SFX_GAME_CHARGE_6                    SFX   -    charge_6
SFX_GAME_CHARGE_7                    SFX   -    charge_7
SFX_MENU_SHOP_EQUIP_CLUB             SFX   -    shop_equip_club
SFX_MENU_SHOP_COINS                  SFX   -    shop_coins
SFX_MENU_SHOP_PURCHASE_CLUB          SFX   -    shop_purchase_club
SFX_GAME_CART_DRIVING                SFX   loop cart_driving
SFX_GAME_BALL_HIT_CUP                SFX   -    ball_hit_cup
SFX_GAME_GOLF_POWER_UP               SFX   -    golf_power_up
SFX_GAME_BALL_CHARGED                SFX   loop ball_charged
SFX_GAME_BALL_JUMP                   SFX   -    ball_jump
SFX_GAME_BALL_PLUGGED                SFX   -    ball_plugged
SFX_GAME_BALL_IN_HOLE                SFX   -    ball_in_hole
SFX_GAME_CART_HIT                    SFX   -    cart_hit
SFX_GAME_CART_EXPLODE                SFX   -    cart_explode
SFX_ANNOUNCER_RESULT_PLUGGED         VO    -    vo_result_plugged
SFX_ANNOUNCER_RESULT_HOLED           VO    -    vo_result_holed
SFX_ANNOUNCER_RESULT_DUNKED          VO    -    vo_result_dunked
SFX_ANNOUNCER_RESULT_SLAM_DUNKED     VO    -    vo_result_slam_dunk
SFX_ANNOUNCER_RESULT_BOUNCE_OUT      VO    -    vo_result_bounce_out
SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED VO   -    vo_result_bounce_out_holed
SFX_ANNOUNCER_RESULT_CLOSE_CALL      VO    -    vo_result_close_call
SFX_ANNOUNCER_RESULT_TRICK_SHOT      VO    -    vo_result_trick_shot
"""
# Sounds a round seldom plays: the game decodes them on their first play instead of ahead.
seldom = {
    "SFX_GAME_GOLF_POWER_UP", "SFX_GAME_BALL_CHARGED", "SFX_GAME_BALL_JUMP",
    "SFX_GAME_BALL_PLUGGED", "SFX_GAME_BALL_IN_HOLE", "SFX_GAME_CART_HIT",
    "SFX_GAME_CART_EXPLODE", "SFX_ANNOUNCER_RESULT_PLUGGED", "SFX_ANNOUNCER_RESULT_HOLED",
    "SFX_ANNOUNCER_RESULT_DUNKED", "SFX_ANNOUNCER_RESULT_SLAM_DUNKED",
    "SFX_ANNOUNCER_RESULT_BOUNCE_OUT", "SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED",
    "SFX_ANNOUNCER_RESULT_CLOSE_CALL", "SFX_ANNOUNCER_RESULT_TRICK_SHOT",
}
files = sorted(os.listdir(dest))
entries = []
for line in table.split("\n"):
    if not line.strip():
        continue
    name, kind, loop, stem = line.split()
    clips = [f for f in files if f == stem + ".ogg" or re.fullmatch(re.escape(stem) + r"_\d+\.ogg", f)]
    if not clips:
        sys.exit("make_sounds: no clip for " + name + " (" + stem + ")")
    entry = {"name": name, "type": kind, "loop": loop == "loop",
             "clips": ["sounds/" + c for c in clips]}
    if name in seldom:
        entry["preload"] = False
    entries.append(entry)
with open(out, "w") as f:
    f.write("[\n" + ",\n".join("  " + json.dumps(e) for e in entries) + "\n]\n")
print("  %s: %d sounds" % (os.path.relpath(out, os.path.dirname(os.path.dirname(dest))), len(entries)))
EOF
}

groups=(ui cart swing power_up charge flight ball claps shop music voice)
[ $# -gt 0 ] && groups=("$@")
for g in "${groups[@]}"; do
    declare -F "make_$g" >/dev/null || { echo "make_sounds: no group $g" >&2; exit 2; }
    echo "$g"
    "make_$g"
done
write_list
