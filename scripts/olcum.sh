#!/usr/bin/env bash
# Benchmark, not a test: the bank run (banka_aktarim) and its audit (banka_aktarim_denetim) on a
# generated company with one bank account and N movements over one year, against `hledger print`
# on the same movements as CSV with equivalent keyword rules.
#
#   scripts/olcum.sh [N]        one size (default 10000): CPU seconds (user+sys) and peak
#                               resident memory, each the minimum of 3 runs, and the ratio to hledger
#   scripts/olcum.sh --olcek    N = 1000, 3000, 10000: CPU per 1,000 movements
#   scripts/olcum.sh --buyuk    N = 10000 and 100000: CPU of each program at both sizes and the
#                               ratio; the two sizes are run in turns (the minimum of 5 each), so
#                               a change in the machine's speed during the run falls on both
#   scripts/olcum.sh --uygulama [N]
#                               the desktop program Kalemto on a temporary data root: the time
#                               from the process start to the first painted main window, offscreen
#                               and under Xvfb with the program's own fonts, with a new (cold) and
#                               a used (warm, the minimum of 5) profile; then, at N movements or
#                               at 10000, 40000 and 100000, the bank run through the window's own
#                               job slot (KALEMTO_OLCUM, see README) next to the command line's
#                               run + audit of the same company (wall-clock), their ratio and the
#                               window's cost per 1,000 movements, and the resident memory after
#                               one and after two window runs at the largest size
#   scripts/olcum.sh --ekran [N]
#                               the statement tab of the bank result panel, offscreen, with N
#                               generated movements (default 10000): filling the table for a
#                               shown result (the minimum of 5), then the WORST keystroke of a set
#                               that hides or shows many scattered rows and the WORST decision of
#                               a set that touches the most common fingerprints, in ms, and the
#                               slowest steps
#   scripts/olcum.sh --fatura [N]     the invoice tab at N generated invoices (default 5000): its
#                                     opening on the company, one full ledger refresh and one search
#                                     keystroke
#   scripts/olcum.sh --derleme [REV] a clean clone built and tested on two cores with no compiler
#                                     cache (scripts/derleme_olcumu.sh)
#   scripts/olcum.sh --serbest [N]    the free-voucher tab at N generated documents (default 3000): its
#                                     opening on the company, then one refill of the document list
#                                     (one model reset), one search keystroke and the DURUM header
#                                     menu, each the minimum of 5
#   scripts/olcum.sh --liste [N…]     an Excel list of N rows (default 1000, 5000 and 20000) read
#                                     as a free-voucher document list into an empty pool and as
#                                     an invoice list previewed and imported: rows per second,
#                                     and the note of a list cut at the lists' limit
#   scripts/olcum.sh --firma [N]      the company page at N Z records and N free-voucher documents
#                                     (default 3000): its first opening of the company, opening it
#                                     again after another company and one refresh (the minimum of 5)
#
# OLCUM_BIN names another folder of built programs than build/bin (nothing is built then).
#
# Every bank run starts from a fresh copy of the generated company (the run writes its archive
# and transfer book beside the statement, which a second run would read).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --derleme ]; then
  shift
  exec scripts/derleme_olcumu.sh "$@"
fi
KAYNAK=$PWD
BIN=${OLCUM_BIN:-$KAYNAK/build/bin}
TEKRAR=3

olcek=0
buyuk=0
uygulama=0
ekran=0
fatura=0
serbest=0
firma=0
liste=0
BOYLAR_LISTE=()
N=
N_VERILDI=
for a in "$@"; do
  case "$a" in
    --olcek) olcek=1 ;;
    --buyuk) buyuk=1 ;;
    --uygulama) uygulama=1 ;;
    --ekran) ekran=1 ;;
    --fatura) fatura=1 ;;
    --serbest) serbest=1 ;;
    --firma) firma=1 ;;
    --liste) liste=1 ;;
    ''|*[!0-9]*) echo "Kullanım: scripts/olcum.sh [N] | --olcek | --buyuk | --uygulama [N] | --ekran [N] | --fatura [N] | --serbest [N] | --firma [N] | --liste [N…]" >&2; exit 2 ;;
    *) N=$a; N_VERILDI=1; BOYLAR_LISTE+=("$a") ;;
  esac
done
if [ $uygulama -eq 1 ]; then N=${N:-100000}; elif [ $fatura -eq 1 ]; then N=${N:-5000}; elif [ $serbest -eq 1 ] || [ $firma -eq 1 ]; then N=${N:-3000}; else N=${N:-10000}; fi

# hledger and GNU time, from Debian, only when missing (the desktop measurement needs neither).
eksik=()
if [ $uygulama -eq 0 ] && [ $ekran -eq 0 ] && [ $fatura -eq 0 ] && [ $serbest -eq 0 ] && [ $firma -eq 0 ] && [ $liste -eq 0 ]; then
  command -v hledger >/dev/null 2>&1 || eksik+=(hledger)
  [ -x /usr/bin/time ] || eksik+=(time)
fi
if [ ${#eksik[@]} -gt 0 ]; then
  echo "Eksik paketler kuruluyor: ${eksik[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${eksik[@]}"
fi

PROGRAMLAR=(banka_aktarim banka_aktarim_denetim olcum_firma)
[ $uygulama -eq 1 ] && PROGRAMLAR=(Kalemto olcum_firma)
[ $ekran -eq 1 ] && PROGRAMLAR=(olcum_ekstre)
[ $fatura -eq 1 ] && PROGRAMLAR=(olcum_fatura)
[ $serbest -eq 1 ] && PROGRAMLAR=(olcum_serbest)
[ $firma -eq 1 ] && PROGRAMLAR=(olcum_firma_sayfasi)
[ $liste -eq 1 ] && PROGRAMLAR=(olcum_liste)
for p in "${PROGRAMLAR[@]}"; do
  if [ ! -x "$BIN/$p" ]; then
    if [ -n "${OLCUM_BIN:-}" ]; then echo "HATA: $BIN/$p yok" >&2; exit 1; fi
    scripts/derle.sh --target "${PROGRAMLAR[@]}"
    break
  fi
done
tur=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BIN/../CMakeCache.txt" 2>/dev/null || true)
[ "$tur" = "Release" ] || echo "UYARI: derleme türü '${tur:-?}' (ölçüm Release derlemesi için anlamlı)." >&2

GECICI=$(mktemp -d)
trap 'rm -rf "$GECICI"' EXIT

# bir_kosu <out prefix> <command...>: one run under GNU time; lowers <prefix>_cpu (seconds,
# user+sys) and <prefix>_mb (peak resident MB) to this run's values where they are smaller.
bir_kosu() {
  local ad=$1; shift
  local u s m cpu c=${ad}_cpu k=${ad}_kb
  if ! /usr/bin/time -f '%U %S %M' -o "$GECICI/zaman" "$@" >"$GECICI/cikti" 2>&1; then
    echo "HATA: $* başarısız:" >&2
    cat "$GECICI/cikti" >&2
    exit 1
  fi
  read -r u s m < <(tail -n 1 "$GECICI/zaman")
  cpu=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }')
  if [ -z "${!c:-}" ] || awk -v a="$cpu" -v b="${!c}" 'BEGIN { exit !(a < b) }'; then printf -v "$c" '%s' "$cpu"; fi
  if [ -z "${!k:-}" ] || [ "$m" -lt "${!k}" ]; then printf -v "$k" '%s' "$m"; fi
  printf -v "${ad}_mb" '%s' "$(awk -v k="${!k}" 'BEGIN { printf "%.1f", k / 1024 }')"
}

# olc <out prefix> <command...>: runs the command TEKRAR times; sets <prefix>_cpu and
# <prefix>_mb, each the minimum. A command given as "@taze" first restores the working company
# before every run.
olc() {
  local ad=$1; shift
  local taze=0 i
  if [ "$1" = "@taze" ]; then taze=1; shift; fi
  unset "${ad}_cpu" "${ad}_kb"
  for ((i = 1; i <= TEKRAR; i++)); do
    if [ $taze -eq 1 ]; then
      rm -rf "$GECICI/is"
      cp -a "$GECICI/sablon" "$GECICI/is"
    fi
    bir_kosu "$ad" "$@"
  done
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

if [ $liste -eq 1 ]; then
  "$BIN/olcum_liste" "${BOYLAR_LISTE[@]}" >"$GECICI/liste" 2>"$GECICI/liste_hata" || { cat "$GECICI/liste_hata" >&2; exit 1; }
  awk '$1 == "serbest" || $1 == "fatura" {
         printf "%-8s listesi %6d satır: %6d kayıt alındı, %6d ms, saniyede %d satır\n", ($1 == "serbest" ? "Serbest" : "Fatura"), $2, $3, $4, $5 }
       $1 == "not" { $1 = ""; print "  not:" $0 }' "$GECICI/liste"
  exit 0
fi

if [ $fatura -eq 1 ]; then
  # The invoice tab offscreen; its settings in the temporary folder.
  export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$GECICI/profil"
  echo "Çekirdek sayısı: $(nproc) · yük: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$BIN/olcum_fatura" "$N" >"$GECICI/fatura" 2>"$GECICI/fatura_hata"
  awk '$1 == "fatura" { n = $2 } $1 == "satir" { r = $2 } $1 == "acilis" { a = $2 } $1 == "acilis_cpu" { ac = $2 } $1 == "tazeleme" { t = $2 } $1 == "suzme" { s = $2 } $1 == "menu" { m = $2 }
       END { printf "Fatura sekmesi (%d fatura, %d satır listede): açılış %d ms (CPU %d ms) · 5 koşunun en küçüğü: tazeleme %d ms · bir tuşla süzme %d ms · BELGE NO menüsünde bir tuş %d ms\n", n, r, a, ac, t, s, m }' \
    "$GECICI/fatura"
  exit 0
fi

if [ $serbest -eq 1 ]; then
  # The free-voucher tab offscreen; its settings in the temporary folder.
  export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$GECICI/profil"
  echo "Çekirdek sayısı: $(nproc) · yük: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$BIN/olcum_serbest" "$N" >"$GECICI/serbest" 2>"$GECICI/serbest_hata"
  awk '$1 == "belge" { n = $2 } $1 == "satir" { r = $2 } $1 == "acilis" { a = $2 } $1 == "acilis_cpu" { ac = $2 } $1 == "sifirlama" { z = $2 } $1 == "doldurma" { d = $2 }
       $1 == "suzme" { s = $2 } $1 == "menu" { m = $2 }
       END { printf "Serbest fiş sekmesi (%d belge, %d satır): açılış %d ms (CPU %d ms) · 5 koşunun en küçüğü: listeyi yeniden doldurma %d ms (%d model sıfırlaması) · bir tuşla süzme %d ms · DURUM menüsü %d ms\n", n, r, a, ac, d, z, s, m }' \
    "$GECICI/serbest"
  exit 0
fi

if [ $firma -eq 1 ]; then
  # The company page offscreen; its settings in the temporary folder.
  export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$GECICI/profil"
  echo "Çekirdek sayısı: $(nproc) · yük: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$BIN/olcum_firma_sayfasi" "$N" >"$GECICI/firma" 2>"$GECICI/firma_hata"
  awk '$1 == "z" { z = $2 } $1 == "belge" { b = $2 } $1 == "acilis" { a = $2 } $1 == "acilis_cpu" { ac = $2 } $1 == "yeniden" { y = $2 } $1 == "yeniden_cpu" { yc = $2 } $1 == "yenileme" { t = $2 }
       END { printf "Firma sayfası (%d Z kaydı, %d belge): ilk açılış %d ms (CPU %d ms) · 5 koşunun en küçüğü: başka firmadan sonra yeniden açılış %d ms (CPU %d ms) · yenileme %d ms\n", z, b, a, ac, y, yc, t }' \
    "$GECICI/firma"
  exit 0
fi

if [ $ekran -eq 1 ]; then
  # The statement tab offscreen; its settings in the temporary folder.
  export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$GECICI/profil"
  echo "Çekirdek sayısı: $(nproc) · yük: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$BIN/olcum_ekstre" "$N" >"$GECICI/ekran" 2>"$GECICI/ekran_hata"
  awk '$1 == "hareket" { n = $2 } $1 == "doldurma" { d = $2 } $1 == "en_kotu_tus" { t = $2 } $1 == "en_kotu_karar" { k = $2 }
       END { printf "Ekstre sekmesi (%d hareket): doldurma %d ms (5 koşunun en küçüğü) · en kötü tuş %d ms · en kötü karar %d ms\n", n, d, t, k }' \
    "$GECICI/ekran"
  # Every step of the set, slowest first.
  awk '$1 == "tus" || $1 == "karar" { tur = $1 == "tus" ? "tuş  " : "karar"; ms = $2; $1 = ""; $2 = ""; sub(/^  /, "");
       printf "  %s %6d ms  %s\n", tur, ms, $0 }' "$GECICI/ekran" | sort -k2,2nr -s | head -8
  exit 0
fi

if [ $uygulama -eq 1 ]; then
  # The desktop program; its profile (settings, log, backups) in the temporary folder.
  export XDG_CONFIG_HOME="$GECICI/profil" APPDATA="$GECICI/profil"
  export QT_QPA_PLATFORM=offscreen
  echo "Çekirdek sayısı: $(nproc) · yük: $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ -n "$N_VERILDI" ]; then BOYLAR=("$N"); else BOYLAR=(10000 40000 100000); fi

  # kalemto_olcumu <data root> <request> <out file>: one run with the measurement hook.
  kalemto_olcumu() {
    if ! env VELON_VERI_KOKU="$1" KALEMTO_OLCUM="$2" timeout 1800 "$BIN/Kalemto" >"$3" 2>"$GECICI/hata"; then
      echo "HATA: Kalemto ($2) başarısız:" >&2
      cat "$3" "$GECICI/hata" >&2
      exit 1
    fi
  }
  # acilis_olc <label>: the time from just before the process starts to its first painted main
  # window (and to the end of the start-up work queued behind that frame): once on a new profile
  # (cold), then the minimum of 5 on the profile the first start left (warm).
  acilis_olc() {
    local etiket=$1 i t0 k h ilk= hazir= soguk= soguk_hazir=
    rm -rf "$GECICI/profil"
    mkdir -p "$GECICI/profil"
    for ((i = 0; i <= 5; i++)); do
      t0=${EPOCHREALTIME/,/.}
      kalemto_olcumu "$GECICI/acilis" acilis "$GECICI/acilis_cikti"
      read -r k h < <(awk -v t0="$t0" '$1 == "ilk_pencere" { k = $2 - t0 } $1 == "hazir" { h = $2 - t0 }
                                     END { printf "%.3f %.3f\n", k, h }' "$GECICI/acilis_cikti")
      if [ $i -eq 0 ]; then soguk=$k soguk_hazir=$h; continue; fi
      if [ -z "$ilk" ] || awk -v a="$k" -v b="$ilk" 'BEGIN { exit !(a < b) }'; then ilk=$k hazir=$h; fi
    done
    echo "Açılış, $etiket (süreç başından ilk boyanan ana pencereye; ardından kuyruktaki başlangıç işleri):" \
      "soğuk profil $soguk s ($soguk_hazir s) · sıcak profil, 5 koşunun en küçüğü $ilk s ($hazir s)"
    if awk -v a="$ilk" 'BEGIN { exit !(a >= 0.5) }'; then
      echo "UYARI: açılış ($etiket) 0.5 s hedefinin üstünde (yük: $(cut -d' ' -f1 /proc/loadavg); boşta ölçün)." >&2
    fi
  }
  "$BIN/olcum_firma" "$GECICI/acilis" "${BOYLAR[-1]}" >/dev/null
  acilis_olc offscreen
  if command -v Xvfb >/dev/null 2>&1; then
    ekran_no=$((90 + RANDOM % 400))
    Xvfb ":$ekran_no" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 50; i++)); do [ -e "/tmp/.X11-unix/X$ekran_no" ] && break; sleep 0.1; done
    QT_QPA_PLATFORM=xcb DISPLAY=":$ekran_no" acilis_olc "Xvfb 1366×768, programın kendi yazı tipleriyle"
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  else
    echo "(Xvfb yok: Xvfb altındaki açılış ölçülmedi)"
  fi

  # The bank run at each size: the command line's run and its audit (wall-clock seconds, each
  # the minimum of TEKRAR, on a fresh copy of the company), then the same run through the
  # window's job slot (KALEMTO_OLCUM=banka, from the start of the job to its result handled),
  # twice in one process for the resident memory.
  # duvar <command...>: prints "<wall s> <CPU s>" of one run (CPU: user + system, GNU time).
  duvar() { local t0=${EPOCHREALTIME/,/.}
            /usr/bin/time -f '%U %S' -o "$GECICI/zaman" "$@" >"$GECICI/cikti" 2>&1 || { echo "HATA: $* başarısız:" >&2; cat "$GECICI/cikti" >&2; exit 1; }
            awk -v a="$t0" -v b="${EPOCHREALTIME/,/.}" -v z="$(tail -n 1 "$GECICI/zaman")" \
              'BEGIN { split(z, p, " "); printf "%.2f %.2f\n", b - a, p[1] + p[2] }'; }
  enkucuk() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b < a) print b; else print a }'; }
  echo "Duvar saati (CPU saniyesi parantez içinde; yüklü makinede CPU oranı daha güvenilir):"
  printf '%-8s %16s %16s %18s %16s %13s %18s\n' "hareket" "aktarım s" "denetim s" "pencere s" "KS s" "oran (CPU)" "pencere ms/1000"
  for n in "${BOYLAR[@]}"; do
    rm -rf "$GECICI/sablon"
    "$BIN/olcum_firma" "$GECICI/sablon" "$n" >/dev/null
    akt= den= akt_c= den_c=
    for ((i = 1; i <= TEKRAR; i++)); do
      rm -rf "$GECICI/is"
      cp -a "$GECICI/sablon" "$GECICI/is"
      read -r d c < <(duvar env VELON_VERI_KOKU="$GECICI/is" "$BIN/banka_aktarim" OLCUM)
      akt=$(enkucuk "$akt" "$d"); akt_c=$(enkucuk "$akt_c" "$c")
      read -r d c < <(duvar env VELON_VERI_KOKU="$GECICI/is" "$BIN/banka_aktarim_denetim" OLCUM)
      den=$(enkucuk "$den" "$d"); den_c=$(enkucuk "$den_c" "$c")
    done
    rm -rf "$GECICI/bellek"
    cp -a "$GECICI/sablon" "$GECICI/bellek"
    kalemto_olcumu "$GECICI/bellek" "banka:OLCUM:2" "$GECICI/bellek_cikti"
    mb() { awk -v i="$1" -v s="$2" '$1 == "banka" && $2 == i { print $s }' "$GECICI/bellek_cikti"; }
    pen=$(mb 1 4) pen_c=$(mb 1 5)
    ks=$(awk -v a="$akt" -v b="$den" 'BEGIN { printf "%.2f", a + b }')
    ks_c=$(awk -v a="$akt_c" -v b="$den_c" 'BEGIN { printf "%.2f", a + b }')
    printf '%-8s %16s %16s %18s %16s %13s %18s\n' "$n" "$akt ($akt_c)" "$den ($den_c)" "$pen ($pen_c)" "$ks ($ks_c)" \
      "$(oran "$pen" "$ks") ($(oran "$pen_c" "$ks_c"))" "$(awk -v p="$pen" -v n="$n" 'BEGIN { printf "%.0f", p * 1e6 / n }')"
    son_bellek="Bellek ($n hareket, tek süreç, yerleşik): açılışta $(mb 0 3) MB · 1. aktarımdan sonra $(mb 1 3) MB ($(mb 1 4) s) · 2. aktarımdan sonra $(mb 2 3) MB ($(mb 2 4) s)"
    if awk -v a="$(mb 2 3)" -v b="$(mb 1 3)" 'BEGIN { exit !(a > b) }'; then
      echo "UYARI: $n harekette 2. aktarımdan sonraki bellek 1. aktarımdan sonrakinden fazla." >&2
    fi
  done
  echo "(KS: komut satırında aktarım + denetim; oran: pencere / KS, hedef ≤ 1.5; her KS değeri $TEKRAR koşunun en küçüğü; pencerenin CPU'su sürecin bütün iş parçacıklarınındır)"
  echo "$son_bellek"
  exit 0
fi

if [ $buyuk -eq 1 ]; then
  # Both companies side by side; every bank run starts from a fresh copy of its company.
  KOSU=5
  echo "Çekirdek sayısı: $(nproc) · her değer $KOSU koşunun en küçüğü, iki boy sırayla"
  for n in 10000 100000; do
    "$BIN/olcum_firma" "$GECICI/sablon_$n" "$n" >/dev/null
    rm -rf "$GECICI/is_$n"
    cp -a "$GECICI/sablon_$n" "$GECICI/is_$n"
    # The audit reads what a bank run wrote.
    if ! env VELON_VERI_KOKU="$GECICI/is_$n" "$BIN/banka_aktarim" OLCUM >"$GECICI/cikti" 2>&1; then
      echo "HATA: banka_aktarim başarısız:" >&2
      cat "$GECICI/cikti" >&2
      exit 1
    fi
  done
  for ((i = 1; i <= KOSU; i++)); do
    for n in 10000 100000; do
      rm -rf "$GECICI/taze_$n"
      cp -a "$GECICI/sablon_$n" "$GECICI/taze_$n"
      bir_kosu "aktarim_$n" env VELON_VERI_KOKU="$GECICI/taze_$n" "$BIN/banka_aktarim" OLCUM
      bir_kosu "denetim_$n" env VELON_VERI_KOKU="$GECICI/is_$n" "$BIN/banka_aktarim_denetim" OLCUM
    done
  done
  printf '%-24s %18s %18s %12s\n' "program" "N=10000 CPU s (MB)" "N=100000 CPU s (MB)" "100k / 10k"
  for p in aktarim:banka_aktarim denetim:banka_aktarim_denetim; do
    k=${p%%:*}
    c1=${k}_10000_cpu m1=${k}_10000_mb c2=${k}_100000_cpu m2=${k}_100000_mb
    printf '%-24s %18s %18s %12s\n' "${p#*:}" "${!c1} (${!m1})" "${!c2} (${!m2})" "$(oran "${!c2}" "${!c1}")"
  done
  exit 0
fi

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
