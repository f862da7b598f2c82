#!/bin/bash
# Start-up failures of the program: each must end with exit code 1 and the
# German reason on standard error, neither aborting nor lingering without a
# window (timeout: a hang fails the case after two minutes).
# Usage: Startfehler.sh PROGRAM
programm=$1
fehler=0

# Fall NAME MESSAGE ENV-ARGS...: runs the program under env with ENV-ARGS.
fall() {
    local name=$1 erwartet=$2
    shift 2
    local ausgabe rc
    ausgabe=$(env "$@" timeout 120 "$programm" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne 1 ]; then
        echo "FAIL $name: exit code $rc, expected 1"; echo "$ausgabe"; fehler=1; return
    fi
    if ! grep -qF -- "$erwartet" <<<"$ausgabe"; then
        echo "FAIL $name: no '$erwartet' in:"; echo "$ausgabe"; fehler=1; return
    fi
    echo "ok   $name"
}

ohne_anzeige=(-u DISPLAY -u WAYLAND_DISPLAY)
fall "ohne Anzeige, Standardplattform" "Keine Anzeige gefunden: weder DISPLAY noch WAYLAND_DISPLAY" \
    "${ohne_anzeige[@]}" -u QT_QPA_PLATFORM
fall "ohne Anzeige, xcb" "Keine Anzeige gefunden: weder DISPLAY noch WAYLAND_DISPLAY" \
    "${ohne_anzeige[@]}" QT_QPA_PLATFORM=xcb
fall "ohne Anzeige, wayland" "Keine Anzeige gefunden" "${ohne_anzeige[@]}" QT_QPA_PLATFORM=wayland
# A display number no server listens on: Qt's fatal error becomes ours.
fall "Anzeige nicht erreichbar" 'Keine Anzeige gefunden: die grafische Oberfläche lässt sich nicht öffnen (DISPLAY ":4711"' \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711
fall "Skalierung 0" 'Das Bild hätte bei dieser Skalierung keine Fläche (QT_SCALE_FACTOR "0")' \
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0
fall "Skalierung winzig" "keine Fläche" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0.0001
fall "Skalierung negativ" "keine Fläche" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=-1
# The window is 1105 logical pixels wide: 16575 at 15, 33150 at 30.
fall "Skalierung 30" 'Das Fenster wäre bei dieser Skalierung größer als 16384 Pixel (QT_SCALE_FACTOR "30")' \
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=30
fall "Skalierung 15" "größer als 16384 Pixel" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=15
exit $fehler
