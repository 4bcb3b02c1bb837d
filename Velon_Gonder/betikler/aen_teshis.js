// The fetch screen's diagnosis: its source variable, the request data its own builder would
// send (credential fields only as "dolu"/"BOŞ", other fields cut to 40 characters), the state
// of the two GİB boxes, the date boxes and the visible windows and buttons. Never a value of a
// credential.
// arguments: builder name (empty: none).
function gorunur(e) {
  var s = window.getComputedStyle(e);
  return s.display !== 'none' && s.visibility !== 'hidden' && e.getClientRects().length > 0;
}
function say(sec) {
  var l = document.querySelectorAll(sec), n = 0;
  for (var i = 0; i < l.length; i++) if (gorunur(l[i])) n++;
  return n;
}
function dolu(id) {
  var e = document.getElementById(id);
  return e && String(e.value || '').trim() ? 'dolu' : 'BO\u015e';
}
var r = {};
try { r.menu_tur = typeof window.menu_tur === 'undefined' ? null : String(window.menu_tur); } catch (e) { r.menu_tur = null; }
var ad = arguments[0];
if (!ad) {
  r.veri = 'te\u015fhis yok';
} else {
  try {
    var f = window[ad];
    var v = typeof f === 'function' ? f(true) : f;
    if (!v || typeof v !== 'object') v = {};
    var o = {};
    for (var k in v) {
      var kk = String(k).toLowerCase();
      var gizli = kk.indexOf('sifre') >= 0 || kk.indexOf('userid') >= 0 || kk.indexOf('kullanici') >= 0 || kk.indexOf('_ld') >= 0;
      var d = v[k] == null ? '' : String(v[k]);
      o[k] = gizli ? (d.trim() ? 'dolu' : 'BO\u015e') : d.substring(0, 40);
    }
    r.veri = o;
  } catch (e) {
    r.veri = String(e).substring(0, 200);
  }
}
r.gib_kullanici_adi = dolu('gib_kullanici_adi');
r.gib_sifre = dolu('gib_sifre');
var t1 = document.getElementById('tarih1');
r.tarih1 = t1 ? String(t1.value) : null;
var g = null, l = document.querySelectorAll('[id="tarih1"]');
for (var i = 0; i < l.length; i++) if (gorunur(l[i])) { g = String(l[i].value); break; }
r.tarih1_gorunen = g;
r.pencere = say('#indir-window-div');
r.onay = say('#confirm_window');
r.getir_dugmesi = say('#faturalari-getir-btn');
return r;
