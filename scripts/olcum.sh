#!/usr/bin/env bash
# Benchmark, not a test: the bank run (banka_aktarim) and its audit (banka_aktarim_denetim) on a
# generated company with one bank account and N movements over one year, against `hledger print`
# on the same movements as CSV with equivalent keyword rules.
#
#   scripts/olcum.sh [N]        one size (default 10000): CPU seconds (user+sys) and peak
#                               resident memory, each the minimum of 3 runs, and the ratio to hledger
#   scripts/olcum.sh --olcek    N = 1000, 3000, 10000: CPU per 1,000 movements
#
# Every bank run starts from a fresh copy of the generated company (the run writes its archive
# and transfer book beside the statement, which a second run would read).
set -euo pipefail
cd "$(dirname "$0")/.."
KAYNAK=$PWD
BIN=$KAYNAK/build/bin
TEKRAR=3

olcek=0
N=10000
for a in "$@"; do
  case "$a" in
    --olcek) olcek=1 ;;
    ''|*[!0-9]*) echo "Kullanım: scripts/olcum.sh [N] | --olcek" >&2; exit 2 ;;
    *) N=$a ;;
  esac
done

# hledger and GNU time, from Debian, only when missing.
eksik=()
command -v hledger >/dev/null 2>&1 || eksik+=(hledger)
[ -x /usr/bin/time ] || eksik+=(time)
if [ ${#eksik[@]} -gt 0 ]; then
  echo "Eksik paketler kuruluyor: ${eksik[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${eksik[@]}"
fi

PROGRAMLAR=(banka_aktarim banka_aktarim_denetim olcum_firma)
for p in "${PROGRAMLAR[@]}"; do
  if [ ! -x "$BIN/$p" ]; then
    scripts/derle.sh --target "${PROGRAMLAR[@]}"
    break
  fi
done
tur=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' build/CMakeCache.txt 2>/dev/null || true)
[ "$tur" = "Release" ] || echo "UYARI: derleme türü '${tur:-?}' (ölçüm Release derlemesi için anlamlı)." >&2

GECICI=$(mktemp -d)
trap 'rm -rf "$GECICI"' EXIT

# olc <out prefix> <command...>: runs the command TEKRAR times under GNU time; sets
# <prefix>_cpu (seconds, user+sys) and <prefix>_mb (peak resident MB), each the minimum.
# A command given as "@taze" first restores the working company before every run.
olc() {
  local ad=$1; shift
  local taze=0
  if [ "$1" = "@taze" ]; then taze=1; shift; fi
  local en_cpu="" en_kb="" i u s m cpu
  for ((i = 1; i <= TEKRAR; i++)); do
    if [ $taze -eq 1 ]; then
      rm -rf "$GECICI/is"
      cp -a "$GECICI/sablon" "$GECICI/is"
    fi
    if ! /usr/bin/time -f '%U %S %M' -o "$GECICI/zaman" "$@" >"$GECICI/cikti" 2>&1; then
      echo "HATA: $* başarısız:" >&2
      cat "$GECICI/cikti" >&2
      exit 1
    fi
    read -r u s m < <(tail -n 1 "$GECICI/zaman")
    cpu=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }')
    if [ -z "$en_cpu" ] || awk -v a="$cpu" -v b="$en_cpu" 'BEGIN { exit !(a < b) }'; then en_cpu=$cpu; fi
    if [ -z "$en_kb" ] || [ "$m" -lt "$en_kb" ]; then en_kb=$m; fi
  done
  printf -v "${ad}_cpu" '%s' "$en_cpu"
  printf -v "${ad}_mb" '%s' "$(awk -v k="$en_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
}

# olcum <N>: generates the company of N movements and measures the three programs.
olcum() {
  local n=$1
  rm -rf "$GECICI/sablon"
  "$BIN/olcum_firma" "$GECICI/sablon" "$n" >/dev/null
  olc aktarim @taze env VELON_VERI_KOKU="$GECICI/is" "$BIN/banka_aktarim" OLCUM
  cp "$GECICI/cikti" "$GECICI/aktarim_cikti"
  olc denetim env VELON_VERI_KOKU="$GECICI/is" "$BIN/banka_aktarim_denetim" OLCUM
  olc hledger hledger -f "$GECICI/sablon/hledger/hareketler.csv" \
    --rules-file "$GECICI/sablon/hledger/hareketler.csv.rules" print
}

oran() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "Çekirdek sayısı: $(nproc) · her değer $TEKRAR koşunun en küçüğü"
if [ $olcek -eq 0 ]; then
  olcum "$N"
  yazilan=$(sed -n 's/^Hareket *: *//p' "$GECICI/aktarim_cikti")
  echo "Hareket: $N (fişe yazılan: ${yazilan:-?})"
  printf '%-24s %8s %9s %12s %15s\n' "program" "CPU s" "tepe MB" "CPU/hledger" "bellek/hledger"
  for p in aktarim:banka_aktarim denetim:banka_aktarim_denetim "hledger:hledger print"; do
    k=${p%%:*}
    c=${k}_cpu m=${k}_mb
    printf '%-24s %8s %9s %12s %15s\n' "${p#*:}" "${!c}" "${!m}" "$(oran "${!c}" "$hledger_cpu")" \
      "$(oran "${!m}" "$hledger_mb")"
  done
else
  printf '%-8s %22s %22s %22s\n' "N" "banka_aktarim" "banka_aktarim_denetim" "hledger print"
  printf '%-8s %22s %22s %22s\n' "" "CPU s/1000 (tepe MB)" "CPU s/1000 (tepe MB)" "CPU s/1000 (tepe MB)"
  for n in 1000 3000 10000; do
    olcum "$n"
    satir=$(printf '%-8s' "$n")
    for k in aktarim denetim hledger; do
      c=${k}_cpu m=${k}_mb
      satir+=$(printf ' %22s' "$(awk -v c="${!c}" -v n="$n" 'BEGIN { printf "%.3f", c * 1000 / n }') (${!m})")
    done
    echo "$satir"
  done
fi
