#!/usr/bin/env bash
# Compiles the build's calculator.rc (written from assets/calculator.rc.in) with the MinGW
# resource compiler and reads the .res back: the file must hold exactly the icon image
# 30001, the icon group 1 that lists it and the version block, all in US English, with the
# numbers and texts the executable carries for the version VERSION, as project() takes it:
# MAJOR.MINOR[.PATCH[.TWEAK]], a missing number counted as 0.
#
#   check_windows_resources.sh RC_FILE ASSETS_DIR VERSION WORK_DIR [WINDRES] [PREPROCESSOR]
#
# WINDRES defaults to x86_64-w64-mingw32-windres from PATH; a missing windres is a
# failure, not a skip. PREPROCESSOR is a C compiler driver (the build's compiler), since
# the cross gcc that windres would look for is not needed otherwise.
set -euo pipefail

rc=${1:?resource script}
assets=${2:?assets directory}
project_version=${3:?version}
work=${4:?work directory}
windres=${5:-}
preprocessor=${6:-cpp}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ "$project_version" =~ ^([0-9]+)\.([0-9]+)(\.([0-9]+)(\.([0-9]+))?)?$ ]] ||
    fail "version '$project_version' is not MAJOR.MINOR[.PATCH[.TWEAK]]"
major=${BASH_REMATCH[1]} minor=${BASH_REMATCH[2]}
patch=${BASH_REMATCH[4]:-0} tweak=${BASH_REMATCH[6]:-0}

if [ -z "$windres" ] || [[ "$windres" == *NOTFOUND ]]; then
    windres=$(command -v x86_64-w64-mingw32-windres) ||
        fail "x86_64-w64-mingw32-windres not found: install binutils-mingw-w64-x86-64 (./test.sh does)"
fi

mkdir -p "$work"
res=$work/calculator.res
rm -f "$res" "$work"/resource-*.bin
preprocess=(--preprocessor="$preprocessor" --preprocessor-arg=-E
            --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)
"$windres" "${preprocess[@]}" -i "$rc" -O res -o "$res" ||
    fail "windres could not compile calculator.rc"

# Little-endian unsigned integers out of a file: u16 FILE OFFSET, u32 FILE OFFSET.
u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
bytes() { od -An -v -tx1 "$@" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# Walk the .res: every entry is a header (data size, header size, type, name, ..., the
# language in its last 16 bytes) followed by its data, padded to four bytes. A .res opens
# with an empty entry of type 0, which is skipped.
size=$(stat -c %s "$res")
offset=0
entries=()
while [ "$offset" -lt "$size" ]; do
    data_size=$(u32 "$res" "$offset")
    header_size=$(u32 "$res" $((offset + 4)))
    [ -n "$header_size" ] && [ "$header_size" -ge 32 ] || fail "no resource header at $offset"
    [ "$(u16 "$res" $((offset + 8)))" = 65535 ] || fail "a resource type given by name at $offset"
    type=$(u16 "$res" $((offset + 10)))
    [ "$(u16 "$res" $((offset + 12)))" = 65535 ] || fail "a resource name given as text at $offset"
    name=$(u16 "$res" $((offset + 14)))
    language=$(u16 "$res" $((offset + header_size - 10)))
    data_offset=$((offset + header_size))
    [ $((data_offset + data_size)) -le "$size" ] || fail "entry at $offset runs past the end"
    if [ "$type" != 0 ]; then
        entries+=("type $type name $name language $language")
        tail -c +$((data_offset + 1)) "$res" | head -c "$data_size" >"$work/resource-$type-$name.bin"
    fi
    offset=$(((data_offset + data_size + 3) / 4 * 4))
done

expected_entries=("type 3 name 30001 language 1033"
                  "type 14 name 1 language 1033"
                  "type 16 name 1 language 1033")
[ "$(printf '%s\n' "${entries[@]}")" = "$(printf '%s\n' "${expected_entries[@]}")" ] ||
    fail "resources are: $(printf '[%s] ' "${entries[@]}")"

# The icon image is the window icon's DIB, exactly as in window-icon.ico, which the
# Calculator window shows too.
image=$work/resource-3-30001.bin
cmp -s "$image" <(tail -c +23 "$assets/window-icon.ico") ||
    fail "icon 30001 is not the image of window-icon.ico"
[ "$(u32 "$image" 0) $(u32 "$image" 4) $(u32 "$image" 8) $(u16 "$image" 12) $(u16 "$image" 14)" \
    = "40 32 64 1 4" ] || fail "icon 30001 is not a 32 x 32, 4-bpp DIB with its mask"

# The group: reserved 0, type 1, one entry: 32 x 32, 16 colours, 1 plane, 4 bpp, the
# image's byte count, ID 30001 (0x7531).
image_size=$(stat -c %s "$image")
expected_group=$(printf '00 00 01 00 01 00 20 20 10 00 01 00 04 00 %02x %02x %02x %02x 31 75' \
    $((image_size & 255)) $((image_size >> 8 & 255)) $((image_size >> 16 & 255)) $((image_size >> 24)))
actual_group=$(bytes "$work/resource-14-1.bin")
[ "$actual_group" = "$expected_group" ] || fail "icon group 1 is [$actual_group]"

# The version block's fixed part (VS_FIXEDFILEINFO, after the key "VS_VERSION_INFO"):
# signature, structure version, file and product version MAJOR.MINOR.PATCH.TWEAK (each as
# MAJOR << 16 | MINOR, PATCH << 16 | TWEAK), flags mask 0x3F, flags 0, 32-bit Windows,
# application, no subtype, no date.
version=$work/resource-16-1.bin
[ "$(u16 "$version" 0)" = "$(stat -c %s "$version")" ] || fail "version block length"
key=$(tail -c +7 "$version" | head -c 30 | iconv -f UTF-16LE -t UTF-8)
[ "$key" = VS_VERSION_INFO ] || fail "version block key is '$key'"
[ "$(u16 "$version" 2)" = 52 ] || fail "no fixed file information"
fixed=()
for field in $(seq 40 4 88); do
    fixed+=("$(u32 "$version" "$field")")
done
high=$((major << 16 | minor)) low=$((patch << 16 | tweak))
[ "${fixed[*]}" = "4277077181 65536 $high $low $high $low 63 0 4 1 0 0 0" ] ||
    fail "fixed file information is ${fixed[*]}"

# The string table and the translation, in this order, as windres reads them back. The
# version texts are MAJOR.MINOR with the minor number in two digits: "1.00" for 1.0.0.
version_text=$(printf '%d.%02d' "$major" "$minor")
expected_strings='BLOCK "StringFileInfo"
BEGIN
BLOCK "040904B0"
BEGIN
VALUE "CompanyName", " None"
VALUE "FileDescription", "Calculator"
VALUE "LegalTrademarks", "Quillory"
VALUE "ProductName", "The ""Korvantis"" Page! - Calculator"
VALUE "FileVersion", "'"$version_text"'"
VALUE "ProductVersion", "'"$version_text"'"
VALUE "InternalName", "The Korvantis Page! - Calculator"
VALUE "OriginalFilename", "The Korvantis Page! - Calculator.exe"
END
END
BLOCK "VarFileInfo"
BEGIN
VALUE "Translation", 0x409, 1200
END
END'
actual_strings=$("$windres" -J res -i "$res" -O rc |
    sed -n '/^1 VERSIONINFO/,$p' | sed -n '/BLOCK "StringFileInfo"/,$p' | sed 's/^ *//; /^$/d')
[ "$actual_strings" = "$expected_strings" ] ||
    fail "the version strings read back as:"$'\n'"$actual_strings"

echo "calculator.rc: icon group 1 -> image 30001 (32 x 32, 4 bpp, $image_size bytes), version $major.$minor.$patch.$tweak with 8 strings"
