#!/bin/sh
# with-private-lock.sh DIR COMMAND [ARG...]
# Runs COMMAND in a private mount namespace whose /run/user is DIR, so that
# every voltessa it starts takes its instance lock in DIR/0 (the program
# finds the lock from its uid, which is 0 in there: root's own, or the
# user's mapped to root in a user namespace), and in a network namespace
# of its own, where the lock's abstract socket is private too. Such a copy
# meets neither a copy the user runs nor another test's. X is reached
# through its socket file there. Exits 77, after one line on standard
# error, where no such namespace can be made.
set -eu
dir=$1
shift
ns="--mount --net"
[ "$(id -u)" = 0 ] || ns="--user --map-root-user --mount --net"
mkdir -p "$dir/0"
chmod 700 "$dir/0"
bind='mount --bind "$0" /run/user'
# shellcheck disable=SC2086  # $ns is a list of options
if ! [ -d /run/user ] || ! unshare $ns sh -c "$bind" "$dir" 2>/dev/null; then
  echo "with-private-lock: no private mount namespace for the lock here" >&2
  exit 77
fi
# shellcheck disable=SC2086
exec unshare $ns --propagation private sh -c "$bind"' && exec "$@"' "$dir" "$@"
