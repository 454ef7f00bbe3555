#!/usr/bin/env bash
# Runs ./test.sh on another Debian release, as a newcomer there would: in a chroot of that
# release, in a fresh clone of the commit under test (HEAD of this checkout; uncommitted
# changes are not part of it). Needs root.
#
#   scripts/test-in-chroot.sh [SUITE]        # SUITE defaults to trixie (Debian 13)
#
# The first run makes the chroot with debootstrap, from the Debian mirror that apt here is
# configured with, and keeps it in /var/tmp/vrn-calculator-SUITE for later runs: the packages
# that ./test.sh installs there stay installed. To start from scratch, delete that folder
# while no run is going on and `findmnt | grep vrn-calculator` shows nothing mounted in it.
set -euo pipefail
suite=${1:-trixie}
project=$(cd "$(dirname "$0")/.." && pwd)
root=/var/tmp/vrn-calculator-$suite

say() { echo "test-in-chroot: $*" >&2; }
[ "$(id -u)" -eq 0 ] || { say "needs root, to make the chroot and enter it"; exit 1; }

# One run at a time: runs share the chroot, its mounts and its clone of the project.
exec 9>"$root.lock"
flock -n 9 || { say "waiting for the other run in $root"; flock 9; }

# Whether a file system is mounted at or below the folder $1.
holds_mounts() {
    findmnt -rn -o TARGET | grep -q -e "^$1\$" -e "^$1/"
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
    log=/var/tmp/vrn-calculator-$suite-debootstrap.log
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
# also those that a run killed before its exit left behind.
mounted=()
release() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" || say "could not unmount ${mounted[i]}"
    done
}
trap release EXIT
for fs in proc sys dev; do
    if ! mountpoint -q "$root/$fs"; then
        case $fs in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" ;;
        esac
    fi
    mounted+=("$root/$fs")
done

commit=$(git -C "$project" rev-parse HEAD)
remove "$root/root/project"
git clone -q --no-checkout "$project" "$root/root/project"
git -C "$root/root/project" checkout -q "$commit"
say "Debian $(cat "$root/etc/debian_version") ($suite), commit ${commit:0:12}: ./test.sh"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    /bin/bash -c 'cd /root/project && ./test.sh'
