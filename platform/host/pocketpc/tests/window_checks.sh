#!/bin/sh
# Window tests that take more than one run of the window: each case prepares
# a device with a script, drives the window with timed keys and pen events,
# and compares what it left (pictures, files, the event log). Run from the
# build folder of these tests, under a virtual X display:
#   window_checks.sh CASE POCKETPC
set -eu
case="$1"
pocketpc="$2"

# Runs the script text on standard input, from a file in this folder (so
# that its relative paths find the test programs here).
script() {
    cat > "window-$case.script"
    "$pocketpc" --script "window-$case.script" > "window-$case.script.out"
}

fail() {
    echo "window-$case: $*" >&2
    exit 1
}

case "$case" in
power)
    script <<'END'
state window-power-state
clean
put pocketpc_paint.exe \Windows\paint.exe
END
    # Switched off, the Today screen and a program's screen are both dark:
    # the window shows neither (it once kept the last frame up).
    "$pocketpc" --state window-power-state --keys "700:F12" --frames 90 --print-log \
        --picture window-off-today.png > window-power.log
    grep -q "power: off" window-power.log || fail "the device did not switch off"
    "$pocketpc" --state window-power-state --run '\Windows\paint.exe' --keys "700:F12" \
        --frames 90 --picture window-off-paint.png
    cmp window-off-today.png window-off-paint.png || fail "the pictures switched off differ"
    # Switched on again, the program's screen is back.
    "$pocketpc" --state window-power-state --run '\Windows\paint.exe' --keys "700:F12 1100:F12" \
        --frames 120 --picture window-on-paint.png
    if cmp -s window-on-paint.png window-off-paint.png; then
        fail "switched on again, the window stays dark"
    fi
    ;;
snapshot)
    script <<'END'
state window-snapshot-state
clean
put pocketpc_paint.exe \Windows\StartUp\paint.exe
put hello.lnk "\My Documents\kept.lnk"
END
    rm -rf window-snapshot-state.snapshots
    # Restarted, the device runs the program in StartUp; F7 saves it all.
    "$pocketpc" --state window-snapshot-state --reboot --keys "1200:F7" --frames 120 \
        --picture window-snapshot-saved.png > window-snapshot-save.out
    grep -q "snapshot saved to window-snapshot-state.snapshots/quick" window-snapshot-save.out ||
        fail "F7 said no snapshot was saved"
    # The device changes: wiped, with another file.
    script <<'END'
state window-snapshot-state
clean
put tap.pen "\My Documents\later.pen"
END
    # F8, answered yes: the saved device comes back and restarts.
    "$pocketpc" --state window-snapshot-state --keys "500:F8 900:y" --frames 180 \
        --picture window-snapshot-restored.png > window-snapshot-restore.out
    cmp window-snapshot-saved.png window-snapshot-restored.png ||
        fail "the restored screen is not the saved one"
    script <<'END'
state window-snapshot-state
expect file "\My Documents\kept.lnk"
expect file "\Windows\StartUp\paint.exe"
expect file "\My Documents\later.pen" absent
END
    ;;
screenshot)
    script <<'END'
state window-screenshot-state
clean
put pocketpc_paint.exe \Windows\paint.exe
run \Windows\paint.exe
screenshot window-screenshot-reference.png
END
    rm -rf window-screenshot-state.screenshots
    "$pocketpc" --state window-screenshot-state --run '\Windows\paint.exe' \
        --keys "800:F6 1000:Shift+F6" --frames 90 --picture window-screenshot-body.png \
        > window-screenshot.out
    grep -q "screenshot saved to window-screenshot-state.screenshots/screen-1.png" \
        window-screenshot.out || fail "F6 said no screenshot was saved"
    cmp window-screenshot-state.screenshots/screen-1.png window-screenshot-reference.png ||
        fail "the screenshot key's picture is not the screenshot command's"
    # Shift+F6: the screen in the body, as the window shows it.
    cmp window-screenshot-state.screenshots/body-1.png window-screenshot-body.png ||
        fail "Shift+F6's picture is not the window's"
    ;;
tab)
    script <<'END'
state window-tab-state
clean
END
    # Start > Settings > Owner Information; the name, Tab, Tab, Shift+Tab
    # (back to the company), the company; then ok.
    cat > window-tab.pen <<'END'
0 10 10 0
2 10 10 40
0 40 39 1200
2 40 39 1240
0 120 80 2400
2 120 80 2440
0 221 38 6000
2 221 38 6040
END
    "$pocketpc" --state window-tab-state --replay window-tab.pen \
        --keys "3600:=Ann 4000:Tab 4300:Tab 4600:Shift+Tab 4900:=Acme" --frames 420 --print-log \
        > window-tab.log
    grep -q "owner information: saved" window-tab.log || fail "Owner Information was not saved"
    script <<'END'
state window-tab-state
expect reg HKCU\ControlPanel\Owner Owner = "41 00 6e 00 6e 00 00*66 41 00 63 00 6d 00 65 00 00*688"
END
    ;;
tray)
    script <<'END'
state window-tray-state
clean
put pocketpc_taskbar.exe \Windows\taskbar.exe
END
    # A program that ends without taking its notification icon away (two
    # taps on its window end it): the icon goes with its window.
    printf '%s' '28#"\Windows\taskbar.exe" -keep' > window-tray-keep.lnk
    script <<'END'
state window-tray-state
put window-tray-keep.lnk "\Windows\keep.lnk"
END
    printf '0 120 200 0\n2 120 200 40\n0 120 200 800\n2 120 200 840\n' > window-tray.pen
    "$pocketpc" --state window-tray-state --run '\Windows\keep.lnk' --replay window-tray.pen \
        --frames 120 --print-log > window-tray-end.log
    grep -q "notification icon added: 5" window-tray-end.log || fail "no icon was added"
    grep -q "notification icons gone with their window" window-tray-end.log ||
        fail "the icon outlived its program"
    # Still running at a warm reset (F9, answered yes), the program ends and
    # its icon with it.
    "$pocketpc" --state window-tray-state --run '\Windows\keep.lnk' --keys "600:F9 900:y" \
        --frames 150 --print-log > window-tray-reset.log
    grep -q "boot: warm" window-tray-reset.log || fail "F9 did not reset the device"
    grep -q "notification icons gone with their window" window-tray-reset.log ||
        fail "the icon outlived the reset"
    ;;
signals)
    script <<'END'
state window-signals-state
clean
END
    # Ctrl+C (SIGINT to the process group), kill (SIGTERM to the process
    # started) and a closed terminal (SIGHUP) each close the window as its
    # close button does: the snapshot saved whole, the log printed, status 0.
    # Once they ended both processes at once and left an empty folder. A
    # shell's background job starts with SIGINT ignored; a terminal's
    # foreground job, which this stands for, does not. --frames bounds it.
    for signal in INT TERM HUP; do
        rm -rf window-signals-snapshot
        setsid env --default-signal=INT "$pocketpc" --state window-signals-state --reboot \
            --log --print-log --snapshot window-signals-snapshot --frames 3600 \
            > window-signals.out &
        pid=$!
        # The log streams once the window's loop runs; bounded, in case not.
        tries=0
        until grep -q "boot: warm" window-signals.out; do
            tries=$((tries + 1))
            test $tries -lt 300 || fail "the window never came up"
            sleep 0.1
        done
        if [ $signal = INT ]; then env kill -s INT -- -$pid; else kill -s $signal $pid; fi
        status=0
        wait $pid || status=$?
        test $status -eq 0 || fail "SIG$signal: exit status $status"
        test -d window-signals-snapshot/store || fail "SIG$signal: no snapshot"
        grep -q "snapshot saved to window-signals-snapshot" window-signals.out ||
            fail "SIG$signal: the snapshot was not reported"
        test "$(grep -c "boot: warm" window-signals.out)" -ge 2 ||
            fail "SIG$signal: the log was not printed"
    done
    ;;
*)
    fail "no such case"
    ;;
esac
echo "window-$case: passed"
