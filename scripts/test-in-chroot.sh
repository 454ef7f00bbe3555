#!/usr/bin/env bash
# Runs ./test.sh on another Debian release, as a newcomer there would: in a chroot of that
# release, in a fresh clone of the commit under test (HEAD of this checkout; uncommitted
# changes are not part of it). Needs root.
#
#   scripts/test-in-chroot.sh [SUITE]        # SUITE defaults to trixie (Debian 13)
#
# The first run makes the chroot with debootstrap, from the Debian mirror that apt here is
# configured with, and keeps it in /var/tmp/vrn-calculator-SUITE for later runs: the packages
# that ./test.sh installs there stay installed. Delete that folder to start from scratch.
set -euo pipefail
suite=${1:-trixie}
project=$(cd "$(dirname "$0")/.." && pwd)
root=/var/tmp/vrn-calculator-$suite

say() { echo "test-in-chroot: $*" >&2; }
[ "$(id -u)" -eq 0 ] || { say "needs root, to make the chroot and enter it"; exit 1; }

# The first mirror of apt's own sources that is not the security archive, one-line or deb822.
mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
               /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
         awk '/^(deb|URIs:) / && !/security/ { for (i = 2; i <= NF; i++)
                                                   if ($i ~ /^https?:/) { print $i; exit } }')
[ -n "$mirror" ] || { say "no Debian mirror in apt's sources"; exit 1; }

# A chroot is made beside its final place and moved there only when complete, so that an
# interrupted run leaves nothing that a later run would take for a working system.
if [ ! -e "$root/.complete" ]; then
    command -v debootstrap >/dev/null ||
        { apt-get update -qq && apt-get install -y -qq debootstrap >/dev/null; }
    rm -rf "$root.partial"
    say "making a $suite chroot from $mirror (a few minutes)"
    debootstrap --variant=minbase "$suite" "$root.partial" "$mirror" \
        >/var/tmp/vrn-calculator-$suite-debootstrap.log 2>&1 ||
        { tail -n 20 "/var/tmp/vrn-calculator-$suite-debootstrap.log" >&2; exit 1; }
    chroot "$root.partial" /bin/bash -c 'apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git \
            ca-certificates >/dev/null'
    touch "$root.partial/.complete"
    # Never delete through a file system still mounted in an old chroot, /dev above all.
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
        say "$root is incomplete but has file systems mounted in it; unmount them first"
        exit 1
    fi
    rm -rf "$root"
    mv "$root.partial" "$root"
fi

# Kernel file systems for the tests (processes, devices, shared memory), released on exit.
mounted=()
release() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" || say "could not unmount ${mounted[i]}"
    done
}
trap release EXIT
mountpoint -q "$root/proc" || { mount -t proc proc "$root/proc" && mounted+=("$root/proc"); }
mountpoint -q "$root/sys" || { mount -t sysfs sys "$root/sys" && mounted+=("$root/sys"); }
if ! mountpoint -q "$root/dev"; then
    mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
fi

commit=$(git -C "$project" rev-parse HEAD)
rm -rf "$root/root/project"
git clone -q --no-checkout "$project" "$root/root/project"
git -C "$root/root/project" checkout -q "$commit"
say "Debian $(cat "$root/etc/debian_version") ($suite), commit ${commit:0:12}: ./test.sh"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    /bin/bash -c 'cd /root/project && ./test.sh'
