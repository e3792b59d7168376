#!/usr/bin/env bash
# What the scripts install on a machine that lacks tools: each case runs a
# script of a copy of scripts/ (so nothing is written into the tree) on a
# PATH that holds this machine's commands less the tools the case lacks,
# with stand-ins for apt-get, sudo and dpkg-query that record what they are
# asked and report only the case's packages as installed.  No root, no
# network: nothing is installed, so each script then stops at its build.
#
#   bootstrap_test.sh SOURCE_DIR SCRATCH_DIR (made afresh, removed at the end)
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/top"
cp -a "$source_dir/scripts" "$scratch/top/"

# The packages of each part of scripts/bootstrap.
linux="g++ cmake ninja-build make zlib1g-dev"
tests="gzip clang clang-format-14 python3"
test_libraries="libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev"
windows="g++-mingw-w64-x86-64-posix libz-mingw-w64-dev binutils-mingw-w64-x86-64 googletest wine64 xvfb"
# The commands bootstrap looks for (the others are packages).
tools="g++ cmake ninja make gzip clang++ clang-format-14 python3"

# The machine's commands, less the tools and the package tools.
machine=$scratch/machine
mkdir -p "$machine"
declare -A seen=()
commands=()
IFS=: read -r -a path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
  [ -d "$dir" ] || continue
  for command in "$dir"/*; do
    name=${command##*/}
    case " $tools apt-get dpkg-query sudo " in *" $name "*) continue ;; esac
    if [ -x "$command" ] && [ -z "${seen[$name]:-}" ]; then
      seen[$name]=1
      commands+=("$command")
    fi
  done
done
ln -s -t "$machine" -- "${commands[@]}"

# The words given, sorted, on one line.
words() {
  printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' '
}

# A case: its name, the tools it has (stand-ins that fail, so no build
# runs), the packages it has, the command, and the packages it must install
# (none: apt-get is not called).
failures=0
check() {
  local started=$SECONDS
  local what=$1 has_tools=$2 has_packages=$3 command=$4 expected=$5
  local bin=$scratch/bin record=$scratch/record
  rm -rf "$bin" "$scratch/top/build" "$record"
  mkdir -p "$bin"
  : >"$record"
  # shellcheck disable=SC2086  # one package a line
  printf '%s\n' $has_packages >"$scratch/installed"
  cat >"$bin/apt-get" <<STANDIN
#!/bin/sh
echo "apt-get \$*" >>"$record"
STANDIN
  cat >"$bin/sudo" <<'STANDIN'
#!/bin/sh
exec "$@"
STANDIN
  cat >"$bin/dpkg-query" <<STANDIN
#!/bin/sh
for last; do :; done
if grep -qx -- "\$last" "$scratch/installed"; then
  printf 'install ok installed'
else
  echo "dpkg-query: no packages found matching \$last" >&2
  exit 1
fi
STANDIN
  local tool
  for tool in $has_tools; do
    printf '#!/bin/sh\nexit 1\n' >"$bin/$tool"
  done
  chmod +x "$bin"/*
  local status=0
  (cd "$scratch" && PATH="$bin:$machine" $command) >"$scratch/output" 2>&1 || status=$?
  local installed
  # shellcheck disable=SC2046  # the words of the install line
  installed=$(words $(sed -n 's/^apt-get install -y -q --no-install-recommends //p' "$record"))
  local wanted
  # shellcheck disable=SC2086
  wanted=$(words $expected)
  local updated=yes
  if [ -n "$expected" ] && ! head -n 1 "$record" | grep -qx 'apt-get update -q'; then
    updated=no
  fi
  if [ "$installed" != "$wanted" ] || [ "$updated" = no ] ||
      [ "$(grep -c . "$record")" != "$([ -n "$expected" ] && echo 2 || echo 0)" ]; then
    echo "FAILED: $what ($command, status $status)"
    echo "  installs: ${installed:-nothing}"
    echo "  expected: ${wanted:-nothing}"
    echo "  apt-get was asked:"
    sed 's/^/    /' "$record"
    echo "  its output:"
    sed 's/^/    /' "$scratch/output" | tail -n 20
    failures=$((failures + 1))
  else
    echo "ok: $what installs ${installed:-nothing} ($((SECONDS - started))s)"
  fi
}

top=$scratch/top/scripts
check "the demo on a fresh machine" "" "" "$top/demo" "$linux"
check "the demo where the Linux build's tools are" "g++ cmake ninja make" "zlib1g-dev" \
  "$top/demo" ""
check "the gcc stage on a fresh machine" "" "" "$top/test gcc" "$linux $tests $test_libraries"
check "the windows stage on a fresh machine" "" "" "$top/test windows" \
  "$linux $tests $test_libraries $windows"
check "every stage on a fresh machine" "" "" "$top/test" "$linux $tests $test_libraries $windows"
check "the Windows build on a fresh machine" "" "" "$top/build-windows" "$linux $windows"
check "the Windows tools where the others are" "$tools" "zlib1g-dev $test_libraries" \
  "$top/bootstrap --windows" "$windows"

rm -rf "$scratch"
exit $((failures > 0))
