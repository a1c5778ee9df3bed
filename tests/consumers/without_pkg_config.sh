# Sourced by the consumer scripts: hide_pkg_config WORK_DIR puts the PATH's own folders again
# on the PATH, each without pkg-config, in the same order (a compiler cache in /usr/local/bin
# still finds the compiler behind it), as on a machine with only the NDK's tools.
hide_pkg_config() {
  local work=$1 path="" dir copy tool name
  for dir in /usr/local/bin /usr/bin /bin; do
    [ -d "$dir" ] || continue
    copy=$work/path${dir//\//-}
    mkdir -p "$copy"
    for tool in "$dir"/*; do
      name=${tool##*/}
      case $name in pkg-config | pkgconf | *-pkg-config | *-pkgconf) continue ;; esac
      ln -s "$tool" "$copy/$name"
    done
    path=${path:+$path:}$copy
  done
  export PATH=$path
  if command -v pkg-config >/dev/null; then
    echo "pkg-config is still on the PATH"
    exit 1
  fi
}
