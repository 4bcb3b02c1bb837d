// Fetches the detail pages of the given vouchers at the same time, with the session's cookies
// from the content frame's own address, and answers id -> voucher when every one has a result.
// arguments: ids, voucher type ("0" income, "1" expense), the callback.
// A voucher: `baslik` (named inputs, selects and text areas outside the line rows; names
// beginning "_ms__" skipped, empty values left out, the first value of a name wins, a value
// also under its element's id when that differs and is free), `satirlar` (the table rows
// holding KAYIT_ALT_TURU or TUTAR_KDVSIZ, a later element of a name overwriting an earlier
// one, kept with a value for TUTAR_KDVSIZ, TUTAR_KDVLI or KAYIT_ALT_TURU) and `hata`
// ("detay okunamadı" without FIS_ID; the failure's text when the fetch failed).
var idler = arguments[0], tur = arguments[1], bitti = arguments[arguments.length - 1];
var SATIR_ADLARI = ['KAYIT_ALT_TURU', 'TUTAR_KDVSIZ'];
function deger(e) {
  var etiket = e.tagName;
  if (etiket === 'SELECT') {
    var dv = (e.getAttribute('data-value') || '').trim();
    if (dv) return dv;
    var o = e.querySelector('option[selected]');
    if (!o && e.selectedIndex >= 0) o = e.options[e.selectedIndex];
    return o ? String(o.value) + '=' + String(o.textContent || '').trim() : '';
  }
  var t = (e.getAttribute('type') || '').toLowerCase();
  if (t === 'checkbox' || t === 'radio') return e.hasAttribute('checked') || e.checked ? '1' : '';
  if (etiket === 'TEXTAREA') return String(e.value != null ? e.value : e.textContent || '');
  return String(e.getAttribute('value') != null ? e.getAttribute('value') : e.value || '');
}
function topla(ogeler, hedef, ustune) {
  for (var i = 0; i < ogeler.length; i++) {
    var e = ogeler[i], ad = e.getAttribute('name');
    if (!ad || ad.indexOf('_ms__') === 0) continue;
    var v = deger(e);
    if (v === '' || v == null) continue;
    if (ustune || !(ad in hedef)) hedef[ad] = v;
    var id = e.getAttribute('id');
    if (id && id !== ad && !(id in hedef)) hedef[id] = v;
  }
}
function oku(html) {
  var d = new DOMParser().parseFromString(html, 'text/html');
  var satirlar = [];
  var isaretli = d.querySelectorAll(SATIR_ADLARI.map(function (a) { return '[name="' + a + '"]'; }).join(','));
  for (var i = 0; i < isaretli.length; i++) {
    var tr = isaretli[i].closest('tr');
    if (tr && satirlar.indexOf(tr) < 0) satirlar.push(tr);
  }
  var hepsi = d.querySelectorAll('input[name], select[name], textarea[name]'), ust = [];
  for (var j = 0; j < hepsi.length; j++) {
    var ic = false;
    for (var k = 0; k < satirlar.length && !ic; k++) ic = satirlar[k].contains(hepsi[j]);
    if (!ic) ust.push(hepsi[j]);
  }
  var f = {baslik: {}, satirlar: []};
  topla(ust, f.baslik, false);
  for (var n = 0; n < satirlar.length; n++) {
    var s = {};
    topla(satirlar[n].querySelectorAll('input[name], select[name], textarea[name]'), s, true);
    if (s.TUTAR_KDVSIZ || s.TUTAR_KDVLI || s.KAYIT_ALT_TURU) f.satirlar.push(s);
  }
  if (!f.baslik.FIS_ID) f.hata = 'detay okunamadı';
  return f;
}
function getir(fid) {
  var u = new URL('detayIsletmeFisGirisAction.do', location.href);
  u.search = '';
  u.searchParams.set('r', String(Math.random()));
  u.searchParams.set('fid', fid);
  u.searchParams.set('TUR', tur);
  u.searchParams.set('time', String(Date.now()));
  return fetch(u.toString(), {credentials: 'same-origin'})
    .then(function (c) {
      if (!c.ok) throw new Error('HTTP ' + c.status);
      return c.arrayBuffer();
    })
    .then(function (b) { return oku(new TextDecoder('utf-8').decode(b)); })
    .catch(function (e) { return {hata: String(e && e.message || e)}; });
}
var sonuc = {};
if (!idler.length) {
  bitti(sonuc);
} else {
  Promise.all(idler.map(function (fid) {
    return getir(fid).then(function (f) { sonuc[fid] = f; });
  })).then(function () { bitti(sonuc); }, function (e) { bitti(sonuc); });
}
