# Sourced by the libFuzzer scripts: installs clang and its fuzzer runtime
# with apt-get when they are missing, builds the program's libraries with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, and links
# one fuzz target against them (one library a folder of src/).
# Usage: fuzz_link TARGET.cpp OUTPUT   (after sourcing; sets fuzz_dir)
fuzz_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_dir=$fuzz_root/build-fuzz

fuzz_install_clang() {
  local missing=()
  command -v clang++ >/dev/null 2>&1 || missing+=(clang)
  compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    missing+=(libclang-rt-14-dev)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update && sudo apt-get install -y "${missing[@]}"
  else
    echo "Please install: ${missing[*]} (apt-get install ${missing[*]})" >&2
    return 1
  fi
}

fuzz_link() {
  fuzz_install_clang
  # The font generator runs during the build; its leaks are not ours to find.
  ASAN_OPTIONS=detect_leaks=0 cmake -S "$fuzz_root" -B "$fuzz_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -O1 -g" >/dev/null
  # One library a folder, the highest first: no folder calls one above it.
  local floors=(shell storage design reports pieces tracks ui state platform) targets=() archives=() f
  for f in "${floors[@]}"; do
    targets+=("dvn_$f")
    archives+=("$fuzz_dir/libdvn_$f.a")
  done
  ASAN_OPTIONS=detect_leaks=0 cmake --build "$fuzz_dir" --target "${targets[@]}"
  clang++ -std=c++20 -fsanitize=address,undefined,fuzzer -fno-sanitize-recover=undefined \
    -O1 -g -I"$fuzz_root/src" "$1" "${archives[@]}" \
    $(pkg-config --libs sdl2 libpng vterm x11 cairo zlib) -lpthread -lutil -o "$2"
}
