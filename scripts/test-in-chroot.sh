#!/usr/bin/env bash
# Runs ./test.sh on another Debian release, as a newcomer there would: in a chroot of that
# release, in a fresh clone of the commit under test (HEAD of this checkout; uncommitted
# changes are not part of it). Needs root.
#
#   scripts/test-in-chroot.sh [SUITE]        # SUITE defaults to trixie (Debian 13)
#
# The first run makes the chroot with debootstrap, from the Debian mirror that apt here is
# configured with, and keeps it in /var/cache/vrn-calculator/SUITE for later runs: the
# packages that ./test.sh installs there stay installed. To start from scratch, delete that
# folder while no run is going on and `findmnt | grep vrn-calculator` shows nothing mounted
# in it. The tests themselves run without the host's network (see the end).
set -euo pipefail
suite=${1:-trixie}
project=$(cd "$(dirname "$0")/.." && pwd)
# Only root may write here: this script runs what it finds in the chroot as root.
base=/var/cache/vrn-calculator
root=$base/$suite

say() { echo "test-in-chroot: $*" >&2; }
[ "$(id -u)" -eq 0 ] || { say "needs root, to make the chroot and enter it"; exit 1; }
[[ $suite =~ ^[a-z][a-z0-9-]*$ ]] || { say "'$suite' is not the name of a Debian suite"; exit 1; }

# Stops unless the folder $1 and every folder above it are real folders (not symbolic links)
# that root owns and no one else can write: another user who can put a folder of their own
# there, or swap one in, makes this script mount the host's /dev into it and run their
# programs as root.
only_root_writes() {
    local dir=$1 owner mode
    while :; do
        if [ -L "$dir" ] || [ ! -d "$dir" ] ||
            ! read -r owner mode < <(stat -c '%u %a' -- "$dir") ||
            [ "$owner" -ne 0 ] || ((0$mode & 022)); then
            say "$dir is not a folder that root alone can write to; not using it"
            exit 1
        fi
        [ "$dir" != / ] || break
        dir=$(dirname "$dir")
    done
}
only_root_writes "$(dirname "$base")"
[ -e "$base" ] || [ -L "$base" ] || mkdir -m 0700 "$base"
only_root_writes "$base"

# One run at a time: runs share the chroot, its mounts and its clone of the project.
exec 9>"$root.lock"
flock -n 9 || { say "waiting for the other run in $root"; flock 9; }
for dir in "$root" "$root.partial"; do
    if [ -e "$dir" ] || [ -L "$dir" ]; then only_root_writes "$dir"; fi
done

# Whether a file system is mounted at or below the folder $1. The whole table is read before
# it is searched: a search that stops at its match would end findmnt with SIGPIPE on a long
# table, and under pipefail that would read as "nothing mounted".
holds_mounts() {
    local targets
    targets=$(findmnt -rn -o TARGET) || { say "cannot read the mount table"; exit 1; }
    awk -v dir="$1" '$0 == dir || index($0, dir "/") == 1 { found = 1 } END { exit !found }' \
        <<<"$targets"
}

# Deletes the folder $1, never through a file system mounted in it (the host's /dev above all).
remove() {
    if holds_mounts "$1"; then
        say "$1 has file systems mounted in it; unmount them first"
        exit 1
    fi
    rm -rf --one-file-system "$1"
}

# The Debian archive of this very release among apt's sources, as apt itself reads them: not
# the security or updates archive, nor another vendor's repository, nor a disabled entry.
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(apt-cache policy 2>/dev/null | awk -v suite="$host_suite" '
    $1 ~ /^[0-9]+$/ && $2 ~ /^https?:/ { uri = $2; next }
    $1 == "release" && uri != "" && $2 ~ /(^|,)o=Debian(,|$)/ && $2 ~ /(^|,)l=Debian(,|$)/ &&
        $2 ~ ("(^|,)n=" suite "(,|$)") { print uri; exit }
    { uri = "" }')
[ -n "$mirror" ] ||
    { say "apt knows no Debian archive for '$host_suite' (run apt-get update first)"; exit 1; }

# A chroot is made beside its final place and moved there only when complete, so that an
# interrupted run leaves nothing that a later run would take for a working system.
if [ ! -e "$root/.complete" ]; then
    command -v debootstrap >/dev/null ||
        { apt-get update -qq && apt-get install -y -qq debootstrap >/dev/null; }
    remove "$root.partial"
    say "making a $suite chroot from $mirror (a few minutes)"
    log=$base/$suite.debootstrap.log
    debootstrap --variant=minbase "$suite" "$root.partial" "$mirror" >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; exit 1; }
    chroot "$root.partial" /bin/bash -c 'apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git \
            ca-certificates >/dev/null'
    touch "$root.partial/.complete"
    remove "$root"
    mv "$root.partial" "$root"
fi

# Kernel file systems for the tests (processes, devices, shared memory), released on exit,
# also those that a run killed before its exit left behind. The bound /dev is made a slave
# whatever bound it, also when a killed run did so and never got that far: unmounting a /dev
# that still shares its mounts with the host's would unmount the host's /dev/pts with it.
mounted=()
release() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" || say "could not unmount ${mounted[i]}"
    done
}
trap release EXIT
# Bound onto itself, the chroot's / is a mount point as on any machine: unshare -m, which
# tests may use, fails on a / that is not one. A slave, like /dev below, so that what is
# mounted in it does not show in the host's / too.
mountpoint -q "$root" || mount --bind "$root" "$root"
mount --make-rslave "$root"
mounted+=("$root")
for fs in proc sys dev; do
    if ! mountpoint -q "$root/$fs"; then
        case $fs in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --rbind /dev "$root/dev" ;;
        esac
    fi
    [ "$fs" != dev ] || mount --make-rslave "$root/dev"
    mounted+=("$root/$fs")
done

commit=$(git -C "$project" rev-parse HEAD)
remove "$root/root/project"
git clone -q --no-checkout "$project" "$root/root/project"
git -C "$root/root/project" checkout -q "$commit"
in_chroot=(chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin
           LANG=C.UTF-8 /bin/bash -c)
# What ./test.sh would install, installed first while the network is there: the tests run in
# a network namespace of their own. The chroot has a /tmp of its own but would share the
# host's abstract sockets, among them @/tmp/.X11-unix/XN, so its X servers and clients would
# meet the host's on the same display numbers. Loopback is up there as on any machine.
"${in_chroot[@]}" 'cd /root/project && source scripts/dependencies.sh &&
    install_missing "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"'
say "Debian $(cat "$root/etc/debian_version") ($suite), commit ${commit:0:12}: ./test.sh"
unshare --net -- /bin/bash -c '! command -v ip >/dev/null || ip link set lo up; exec "$@"' - \
    "${in_chroot[@]}" 'cd /root/project && ./test.sh'
