#!/usr/bin/env bash
# The `./play --web` part: builds the web version into build-web/site/ and serves it.
#   web/play.sh [--port N] [--lan] [--no-serve]
# Serves http://127.0.0.1:8080/ by default; --lan serves on this machine's network address instead, so a
# phone on the same network can open it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

port=8080
lan=()
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -lt 1 ] || [ "$2" -gt 65535 ]; then
        echo "play --web: --port wants a number from 1 to 65535" >&2
        exit 2
      fi
      port="$2"
      shift 2
      ;;
    --port=*)
      set -- --port "${1#--port=}" "${@:2}"
      ;;
    --lan) lan=(--lan); shift ;;
    --no-serve) serve=0; shift ;;
    --web) shift ;;
    -h|--help)
      echo "usage: ./play --web [--port N] [--lan] [--no-serve]"
      exit 0
      ;;
    *)
      echo "play --web: unknown option '$1' (use --port N, --lan, --no-serve)" >&2
      exit 2
      ;;
  esac
done

"$root/scripts/setup"
"$root/web/build_site.sh" "$root/build-web"
if [ "$serve" -eq 1 ]; then
  exec node "$root/web/serve.mjs" --root "$root/build-web/site" --port "$port" "${lan[@]}"
fi
