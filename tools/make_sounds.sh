#!/usr/bin/env bash
# Writes every packaged sound below assets/audio/: effects, music loops and stingers synthesised
# with SoX from tones and filtered noise, voice lines spoken by espeak-ng. The output is the same
# on every run (SoX's repeatable mode), so regenerating changes no committed file.
# Needs the Debian packages sox, libsox-fmt-mp3 and espeak-ng (tools/packages.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/audio"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RATE=16000

fresh() { mktemp -p "$work" --suffix=.wav; }
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# One source placed START seconds in. Kinds, each line of a sound recipe:
#   tone START DUR WAVE FREQ [GAIN [EFFECTS...]]   a struck note dying away over DUR
#   hold START DUR WAVE FREQ [GAIN [EFFECTS...]]   a note swelling in and out (pads)
#   noise START DUR CENTRE WIDTH [GAIN [EFFECTS...]] a band of noise (clacks, rattles, whooshes)
# FREQ may be Hz, a sweep "F1-F2", or "%N" semitones from A4.
part() {
    local kind=$1 start=$2 dur=$3 a=$4 b=$5 gain=$(( ${6:-0} - 6 ))
    shift 6 2>/dev/null || shift $#
    local file; file=$(fresh)
    case $kind in
        tone) sox -R -n -r $RATE -c 1 -b 16 "$file" synth "$dur" "$a" "$b" gain "$gain" "$@" \
                  fade l 0.004 "$dur" "$(calc "$dur - 0.004")" pad "$start" 0 ;;
        hold) sox -R -n -r $RATE -c 1 -b 16 "$file" synth "$dur" "$a" "$b" gain "$gain" "$@" \
                  fade q "$(calc "$dur * 0.3")" "$dur" "$(calc "$dur * 0.5")" pad "$start" 0 ;;
        noise) sox -R -n -r $RATE -c 1 -b 16 "$file" synth "$dur" whitenoise gain "$gain" band "$a" "$b" "$@" \
                  fade l 0.001 "$dur" "$(calc "$dur - 0.001")" pad "$start" 0 ;;
        *) echo "unknown part kind: $kind" >&2; exit 1 ;;
    esac
    echo "$file"
}

# Mixes the sound recipe read from standard input into a mono file at the given peak level.
render() {
    local target=$1 peak=$2 length=${3:-}
    local parts=() line
    while read -r line; do
        [ -z "$line" ] && continue
        # shellcheck disable=SC2086
        parts+=("$(part $line)")
    done
    local trim=()
    [ -n "$length" ] && trim=(trim 0 "$length")
    mkdir -p "$(dirname "$target")"
    local mixed="$work/mixed.wav"
    if [ ${#parts[@]} -eq 1 ]; then
        sox -R "${parts[0]}" -b 16 "$mixed" "${trim[@]}" norm "$peak"
    else
        sox -R -m "${parts[@]}" -b 16 "$mixed" "${trim[@]}" norm "$peak"
    fi
    case $target in
        *.ogg) sox -R "$mixed" -C 0 "$target" ;;
        *) cp "$mixed" "$target" ;;
    esac
}

sfx() { render "$out/sfx/$1/$2.wav" "$3"; }

# ---------------------------------------------------------------- interface
i=1
for f in 1760 1975 2217; do
    sfx ui "sfx_ui_click_0$i" -12 <<E
tone 0 0.035 sine $f
noise 0 0.012 3500 1500 -12
E
    i=$((i + 1))
done
sfx ui sfx_ui_back -8 <<'E'
tone 0 0.09 triangle %7
tone 0.06 0.14 triangle %2
E
sfx ui sfx_ui_panel_open -10 <<'E'
hold 0 0.18 sine 500-950
noise 0 0.16 1800 1200 -14
E
sfx ui sfx_ui_select -9 <<'E'
tone 0 0.12 pluck %12
E
sfx ui sfx_ui_success -5 <<'E'
tone 0 0.18 pluck %3
tone 0.07 0.18 pluck %7
tone 0.14 0.35 pluck %10
tone 0.14 0.35 sine %15 -10
E
sfx ui sfx_ui_error -6 <<'E'
tone 0 0.14 triangle %-4
tone 0.11 0.22 triangle %-5
tone 0 0.3 square %-28 -18
E
sfx ui sfx_scene_transition -10 <<'E'
hold 0 0.45 sine 300-700 -8
noise 0 0.45 1200 1400 -6 fade q 0.2 0.45 0.25
E
sfx ui sfx_turn_local -5 <<'E'
tone 0 0.3 sine %10
tone 0.12 0.45 sine %15
tone 0.12 0.45 sine %22 -14
E
sfx ui sfx_timer_tick -10 <<'E'
tone 0 0.04 sine 1250
noise 0 0.02 2500 800 -8
E
sfx ui sfx_timeout -6 <<'E'
tone 0 0.16 triangle %5
tone 0.13 0.16 triangle %1
tone 0.26 0.35 triangle %-3
E

# ---------------------------------------------------------------- room
sfx room sfx_room_join -5 <<'E'
tone 0 0.2 pluck %5
tone 0.09 0.4 pluck %12
tone 0.09 0.4 sine %17 -14
E
sfx room sfx_room_leave -7 <<'E'
tone 0 0.2 pluck %12
tone 0.1 0.4 pluck %5
E
sfx room sfx_room_ready -6 <<'E'
tone 0 0.12 pluck %7
tone 0.06 0.3 pluck %14
E
sfx room sfx_room_unready -8 <<'E'
tone 0 0.12 pluck %14
tone 0.06 0.3 pluck %7
E
sfx room sfx_room_all_ready -4 <<'E'
tone 0 0.16 pluck %3
tone 0.08 0.16 pluck %7
tone 0.16 0.16 pluck %10
tone 0.24 0.6 pluck %15
hold 0.24 0.6 sine %3 -14
hold 0.24 0.6 sine %7 -14
E
sfx room sfx_chat_incoming -7 <<'E'
tone 0 0.09 sine 900-1300
tone 0.08 0.16 sine 1300-1700
E
sfx room sfx_connection_lost -6 <<'E'
tone 0 0.25 triangle %0 0 tremolo 9 60
tone 0.2 0.45 triangle %-6 0 tremolo 9 60
E
sfx room sfx_connection_restored -6 <<'E'
tone 0 0.15 pluck %-2
tone 0.1 0.15 pluck %5
tone 0.2 0.4 pluck %10
E

# ---------------------------------------------------------------- mahjong
# A tile clack: a short knock with a woody body; the pitch sets the tile and the table.
clack() { echo "noise $1 0.045 ${2:-2600} 900 0"; echo "tone $1 0.05 sine ${3:-820} -6"; }
{ for k in 0 1 2 3 4 5 6 7 8 9 10 11; do
      clack "$(calc "$k * 0.07 + ($k % 3) * 0.013")" "$((2000 + (k * 337) % 1400))" "$((600 + (k * 151) % 500))"
  done; echo "noise 0 0.9 700 600 -10"; } | sfx mahjong sfx_mj_shuffle -5
i=1
for p in 2400 2750 3100; do clack 0 "$p" "$((p / 3))" | sfx mahjong "sfx_mj_deal_0$i" -8; i=$((i + 1)); done
{ echo "noise 0 0.14 900 700 -8"; clack 0.11 2800 880; } | sfx mahjong sfx_mj_draw -7
{ clack 0 2300 700; clack 0.06 2600 760; clack 0.1 2450 730; clack 0.17 2700 800; } | sfx mahjong sfx_mj_arrange -7
i=1
for p in 2100 2350 2600 2900; do
    { clack 0 "$p" "$((p / 3))"; echo "noise 0.01 0.08 500 300 -6"; } | sfx mahjong "sfx_mj_discard_0$i" -4
    i=$((i + 1))
done
{ clack 0 2500 760; clack 0.05 2300 700; } | sfx mahjong sfx_mj_meld_place_01 -6
{ clack 0 2700 820; clack 0.04 2450 740; } | sfx mahjong sfx_mj_meld_place_02 -6
sfx mahjong sfx_mj_chi -5 <<'E'
tone 0 0.12 pluck %7
tone 0.05 0.12 pluck %9
tone 0.1 0.3 pluck %11
E
{ clack 0 2200 660; echo "tone 0.02 0.4 pluck %0"; echo "tone 0.02 0.4 pluck %7"; } | sfx mahjong sfx_mj_peng -4
{ clack 0 2200 660; clack 0.07 2300 690; clack 0.14 2400 720
  echo "tone 0.14 0.6 pluck %-12"; echo "tone 0.14 0.6 pluck %-5"; echo "tone 0.14 0.6 pluck %0"; } | sfx mahjong sfx_mj_kong -3
sfx mahjong sfx_mj_response -5 <<'E'
tone 0 0.22 sine %14
tone 0.1 0.22 sine %19
tone 0.2 0.35 sine %14
E
sfx mahjong sfx_mj_reveal -4 <<'E'
hold 0 0.5 sine 600-1800 -6
tone 0.3 0.5 pluck %15
tone 0.34 0.5 pluck %19
tone 0.38 0.6 pluck %22
E
sfx mahjong sfx_mj_round_clear -4 <<'E'
tone 0 0.3 pluck %-2
tone 0.12 0.3 pluck %2
tone 0.24 0.3 pluck %5
tone 0.36 0.7 pluck %10
hold 0.36 0.7 sine %-2 -12
E

# ---------------------------------------------------------------- island
rattle() { for k in 0 1 2 3 4 5 6 7; do echo "noise $(calc "$1 + $k * 0.055 + ($k % 2) * 0.012") 0.03 $((3000 + (k * 419) % 1500)) 1000 0"; done; }
rattle 0 | sfx island sfx_island_dice_shake -6
{ echo "noise 0 0.25 1200 1600 -6"; rattle 0.05; } | sfx island sfx_island_dice_throw -6
i=1
for f in 150 180 210; do
    { echo "tone 0 0.12 sine $f"; echo "noise 0 0.05 1800 900 -6"; echo "tone 0.11 0.06 sine $((f + 30)) -8"; echo "noise 0.11 0.03 2000 800 -12"; } \
        | sfx island "sfx_island_dice_land_0$i" -5
    i=$((i + 1))
done
sfx island sfx_island_dice_reveal -5 <<'E'
tone 0 0.16 pluck %12
tone 0.07 0.35 pluck %19
E
i=1
for f in 190 210 175 230; do
    { echo "tone 0 0.08 sine $f-$((f - 70))"; echo "noise 0 0.03 900 500 -10"; } | sfx island "sfx_island_step_0$i" -10
    i=$((i + 1))
done
sfx island sfx_island_land_tile -6 <<'E'
tone 0 0.15 sine 260-140
tone 0.05 0.3 pluck %7 -6
E
sfx island sfx_island_wallet_open -7 <<'E'
noise 0 0.08 2200 1800 -4
tone 0.06 0.15 pluck %19 -6
E
coin() { echo "tone $1 0.3 sine ${2:-2093}"; echo "tone $1 0.22 sine $(( ${2:-2093} * 5 / 4 )) -6"; }
{ coin 0 2093; coin 0.08 1760; } | sfx island sfx_island_pay -6
{ coin 0 2349; } | sfx island sfx_island_coin_arrive -6
{ coin 0 2093; coin 0.07 2349; coin 0.14 2637; } | sfx island sfx_island_income_01 -6
{ coin 0 1976; coin 0.06 2349; coin 0.12 2960; } | sfx island sfx_island_income_02 -6
{ coin 0 2217; coin 0.09 2637; coin 0.18 2217; coin 0.24 2960; } | sfx island sfx_island_income_03 -6
{ coin 0 2093; coin 0.06 2637; echo "tone 0.14 0.4 pluck %3"; echo "tone 0.14 0.4 pluck %7"; echo "tone 0.14 0.4 pluck %10"; } | sfx island sfx_island_buy -4
sfx island sfx_island_upgrade -4 <<'E'
tone 0 0.14 pluck %-2
tone 0.06 0.14 pluck %2
tone 0.12 0.14 pluck %5
tone 0.18 0.14 pluck %10
tone 0.24 0.5 pluck %14
noise 0 0.1 300 200 -10
E
sfx island sfx_island_gift_open -5 <<'E'
noise 0 0.12 3000 2500 -8
tone 0.08 0.15 sine %24 -4
tone 0.13 0.15 sine %28 -4
tone 0.18 0.15 sine %31 -4
tone 0.23 0.3 sine %36 -4
E
sfx island sfx_island_bottle_open -5 <<'E'
tone 0 0.07 sine 500-1500
noise 0 0.05 4000 3000 -8
tone 0.1 0.3 pluck %17 -8
E
sfx island sfx_island_wave_reward -5 <<'E'
noise 0 0.9 600 900 -2 fade q 0.4 0.9 0.5
tone 0.45 0.4 sine %15 -6
tone 0.55 0.5 sine %22 -6
E
sfx island sfx_island_item_get -5 <<'E'
tone 0 0.12 pluck %10
tone 0.06 0.12 pluck %14
tone 0.12 0.35 pluck %17
E
sfx island sfx_island_bankrupt -4 <<'E'
tone 0 0.3 triangle %3
tone 0.25 0.3 triangle %-1
tone 0.5 0.3 triangle %-4
tone 0.75 0.8 triangle %-9 0 tremolo 5 30
E
sfx island sfx_item_remote_dice -6 <<'E'
tone 0 0.3 square 400-1400 -10 lowpass 2500
tone 0.25 0.2 pluck %15
E
sfx island sfx_item_roadblock_place -5 <<'E'
tone 0 0.15 sine 160-90
noise 0 0.08 700 500 -4
E
sfx island sfx_item_roadblock_hit -4 <<'E'
tone 0 0.2 sine 120-70
noise 0 0.12 500 400 -2
tone 0.05 0.25 square %-20 -16
E
sfx island sfx_item_waiver_activate -5 <<'E'
hold 0 0.5 sine %10 -6 tremolo 14 40
hold 0 0.5 sine %14 -6 tremolo 14 40
tone 0.1 0.4 pluck %22
E
sfx island sfx_item_waiver_apply -6 <<'E'
tone 0 0.12 pluck %17
tone 0.08 0.3 pluck %22
E
sfx island sfx_item_shield_activate -5 <<'E'
hold 0 0.5 sine 300-1200 0 tremolo 20 50
tone 0.3 0.4 sine %19 -6
E
sfx island sfx_item_shield_block -4 <<'E'
tone 0 0.4 sine 1480
tone 0 0.35 sine 2310 -4
tone 0 0.3 sine 3390 -8
noise 0 0.03 3000 2000 -4
E
sfx island sfx_item_build_coupon -5 <<'E'
noise 0 0.12 5000 3000 -6
tone 0.1 0.15 pluck %12
tone 0.16 0.3 pluck %19
E
sfx island sfx_item_demolition -3 <<'E'
noise 0 0.7 250 300 0
tone 0 0.5 sine 90-45
noise 0.05 0.3 1200 800 -8
E
sfx island sfx_item_expire -8 <<'E'
tone 0 0.2 sine %10
tone 0.15 0.35 sine %3 -3
E

# ---------------------------------------------------------------- music and stingers
# A loop of four bars: a soft pad chord, a bass note and a plucked eighth-note figure per bar.
# CHORDS are "root third fifth" in semitones from A4, one chord a bar.
loop() {
    local name=$1 bar=$2 wave=$3; shift 3
    local length; length=$(calc "$bar * 4")
    local step; step=$(calc "$bar / 8")
    {
        local b=0 chord
        for chord in "$@"; do
            read -r r t f <<<"$chord"
            local at; at=$(calc "$b * $bar")
            echo "hold $at $bar sine %$((r - 12)) -12"
            echo "hold $at $bar sine %$((t - 12)) -14"
            echo "hold $at $bar sine %$((f - 12)) -14"
            echo "tone $at $(calc "$bar * 0.6") pluck %$((r - 24)) -4"
            local k figure=("$r" "$f" "$((t + 12))" "$f" "$((r + 12))" "$f" "$((t + 12))" "$f")
            for k in 0 1 2 3 4 5 6 7; do
                echo "tone $(calc "$at + $k * $step") $(calc "$step * 1.8") $wave %${figure[$k]} -8"
            done
            b=$((b + 1))
        done
    } | render "$out/bgm/$name.ogg" -6 "$length"
}
loop bgm_lobby_main 2.0 pluck "3 7 10" "-2 2 5" "0 3 7" "-4 0 3"
loop bgm_room_wait 2.4 sine "-2 2 5" "-7 -3 0" "0 3 7" "-4 0 3"
loop bgm_mahjong_main 2.2 pluck "-9 -6 -2" "-4 0 3" "-2 1 5" "-9 -6 -2"
loop bgm_island_main 1.8 pluck "5 9 12" "0 4 7" "2 5 9" "0 4 7"
loop bgm_island_prepare 2.0 sine "5 9 12" "3 7 10" "0 4 7" "3 7 10"
loop bgm_results_common 2.4 pluck "3 7 10" "8 12 15" "-2 2 5" "3 7 10"

# A short tune: NOTE_SECONDS then "semitone start" pairs, ending on a held chord.
stinger() {
    local name=$1 step=$2 chord=$3; shift 3
    {
        local k=0 n
        for n in "$@"; do
            echo "tone $(calc "$k * $step") $(calc "$step * 2.5") pluck %$n"
            k=$((k + 1))
        done
        local end; end=$(calc "$k * $step")
        for n in $chord; do
            echo "tone $end 1.4 pluck %$n -3"
            echo "hold $end 1.4 sine %$((n - 12)) -12"
        done
    } | render "$out/stingers/$name.ogg" -4
}
stinger mus_game_start 0.11 "3 7 10 15" 3 7 10 15
stinger mus_mahjong_win 0.12 "5 9 12 17" 0 5 9 12 9 12 17
stinger mus_mahjong_draw 0.2 "2 5 9" 5 7 5 2
stinger mus_island_win 0.1 "0 4 7 12" 7 9 12 9 12 16 19
stinger mus_session_end 0.22 "-2 2 5 10" 5 3 2 -2

# ---------------------------------------------------------------- voice lines
speak() {
    local id=$1 english=$2 chinese=$3
    mkdir -p "$out/voice/mahjong/en"
    espeak-ng -v en-us -s 170 -a 160 -w "$work/en.wav" "$english"
    sox -R "$work/en.wav" -c 1 -b 16 "$out/voice/mahjong/en/$id.wav" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse gain -6 rate 11025 norm -3
    espeak-ng -v cmn -s 150 -a 160 -w "$work/zh.wav" "$chinese"
    sox -R "$work/zh.wav" -c 1 "$work/zh16.wav" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse gain -6 rate 16000 norm -3
    sox -R "$work/zh16.wav" -C 32 "$out/voice/mahjong/$id.mp3"
}
speak vo_mj_chi "Chow" "吃"
speak vo_mj_peng "Pung" "碰"
speak vo_mj_kong "Kong" "杠"
speak vo_mj_hu "Mahjong!" "胡了"
speak vo_mj_zimo "Self drawn!" "自摸"
numbers_en=(one two three four five six seven eight nine)
numbers_zh=(一 二 三 四 五 六 七 八 九)
for v in 1 2 3 4 5 6 7 8 9; do
    speak "vo_tile_${v}m" "${numbers_en[$((v - 1))]} character" "${numbers_zh[$((v - 1))]}万"
    speak "vo_tile_${v}p" "${numbers_en[$((v - 1))]} dot" "${numbers_zh[$((v - 1))]}筒"
    speak "vo_tile_${v}s" "${numbers_en[$((v - 1))]} bamboo" "${numbers_zh[$((v - 1))]}条"
done
speak vo_tile_east "East wind" "东风"
speak vo_tile_south "South wind" "南风"
speak vo_tile_west "West wind" "西风"
speak vo_tile_north "North wind" "北风"
speak vo_tile_red "Red dragon" "红中"
speak vo_tile_green "Green dragon" "发财"
speak vo_tile_white "White dragon" "白板"
echo "Sounds written to $out"
