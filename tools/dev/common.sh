# Shared by ./run, ./test and .ci/run. Expects $root, the top of the checkout.

fail() {
    echo "$*" >&2
    exit 1
}

# install_packages GROUP...: installs what is missing of those groups of packages.txt.
install_packages() {
    local group wanted=() missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "Not a Debian system: install the equivalents of tools/dev/packages.txt yourself." >&2
        return
    fi
    for group; do
        mapfile -t -O ${#wanted[@]} wanted < <(sed -n "s/^$group //p" "$root/tools/dev/packages.txt" | tr ' ' '\n')
    done
    mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p'))
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            fail "There is no sudo: as root, run apt-get install --no-install-recommends ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" ||
        fail "Could not install them: as root, run apt-get install --no-install-recommends ${missing[*]}"
}

# configure PRESET: brings that build folder's rules up to date.
configure() {
    if [[ -f $root/build/$1/build.ninja ]]; then
        local output
        output=$(ninja -C "$root/build/$1" build.ninja 2>&1) || fail "$output"
    else
        cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
    fi
}

# has_target PRESET TARGET, for a configured preset.
has_target() {
    ninja -C "$root/build/$1" -t query "$2" &>/dev/null
}

# build PRESET TARGET...
build() {
    local preset=$1 quiet=()
    shift
    configure "$preset"
    [[ -t 1 || ${progress-} ]] || quiet=(--quiet)
    cmake --build "$root/build/$preset" --target "$@" -- -k 8 "${quiet[@]}"
}
