#!/usr/bin/env bash
# The one list of Debian packages this project needs, and a quick installer that only calls apt
# when something is missing. Sourced by play.sh, test.sh, bench.sh and .ci/run.
NURSERY_PACKAGES=(
    build-essential cmake pkg-config git
    clang libclang-rt-14-dev clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libgl1-mesa-dri libegl-mesa0 libgl1-mesa-dev
    libcurl4-openssl-dev libsqlite3-dev rapidjson-dev libcpp-httplib-dev
    libpng-dev libjpeg-dev
    libcairo2-dev librsvg2-dev libmp3lame-dev
    fonts-dejavu-core fonts-noto-cjk
    openjdk-17-jdk-headless
    xvfb xauth
)

nursery_install_deps() {
    local missing=()
    local p
    for p in "${NURSERY_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Build and test parallelism: NURSERY_JOBS when set (several builds sharing one machine), else
# every core.
nursery_jobs() {
    if [ -n "${NURSERY_JOBS:-}" ]; then
        echo "$NURSERY_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}
