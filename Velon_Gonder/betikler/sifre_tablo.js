// A password table in any document (the top one, then its frames depth first): the header row
// (the first row without nested rows or text boxes whose cells, folded, include every header
// word as a whole cell) and the data rows with exactly the asked number of text boxes: their
// trimmed values `d`, the Velon company ids found in the row and its name cell. The document
// with the most rows is taken.
// arguments: text-box count, folded header words.
var kutuSayisi = arguments[0], kelimeler = arguments[1] || [];
function kat(s) {
  s = String(s || '').toLocaleUpperCase('tr-TR');
  var a = 'ÇĞİÖŞÜÂÎÛ', b = 'CGIOSUAIU', r = '';
  for (var i = 0; i < s.length; i++) { var j = a.indexOf(s[i]); r += j >= 0 ? b[j] : s[i]; }
  return r.replace(/\s+/g, ' ').trim();
}
function metinKutusu(el) {
  if (el.tagName !== 'INPUT') return false;
  var t = String(el.getAttribute('type') || 'text').toLowerCase();
  return t === 'text' || t === 'password';
}
function kimlikler(tr) {
  var l = [];
  function ekle(v) { if (v && l.indexOf(v) < 0) l.push(v); }
  var girdiler = tr.querySelectorAll('input');
  for (var i = 0; i < girdiler.length; i++) {
    var g = girdiler[i], t = String(g.getAttribute('type') || 'text').toLowerCase();
    var ad = String(g.name || '') + ' ' + String(g.id || '');
    var v = String(g.value || '').trim();
    if ((t === 'checkbox' || (t === 'hidden' && /id|sirket/i.test(ad))) && /^[0-9]{5,12}$/.test(v)) ekle(v);
    var m = ad.match(/[0-9]{6,12}/g);
    if (m) for (var k = 0; k < m.length; k++) ekle(m[k]);
  }
  var kaynaklar = [];
  var ogeler = tr.querySelectorAll('*');
  for (var j = 0; j < ogeler.length; j++) {
    var h = ogeler[j].getAttribute('href'), c = ogeler[j].getAttribute('onclick');
    if (h) kaynaklar.push(h);
    if (c) kaynaklar.push(c);
  }
  if (tr.getAttribute('onclick')) kaynaklar.push(tr.getAttribute('onclick'));
  var re = /SIRKET_?ID[^0-9]{0,3}([0-9]{5,12})/gi;
  for (var s = 0; s < kaynaklar.length; s++) {
    var x; re.lastIndex = 0;
    while ((x = re.exec(kaynaklar[s])) !== null) ekle(x[1]);
  }
  return l;
}
function belge(d) {
  var trler = d.querySelectorAll('tr'), baslik = null, satirlar = [];
  for (var i = 0; i < trler.length; i++) {
    var tr = trler[i];
    if (tr.querySelector('tr')) continue;
    var kutular = [];
    var girdiler = tr.querySelectorAll('input');
    for (var g = 0; g < girdiler.length; g++) if (metinKutusu(girdiler[g])) kutular.push(girdiler[g]);
    var hucreler = [];
    for (var c = 0; c < tr.children.length; c++)
      if (/^T[DH]$/.test(tr.children[c].tagName)) hucreler.push(tr.children[c]);
    if (!baslik && kutular.length === 0) {
      var katli = hucreler.map(function (h) { return kat(h.innerText || h.textContent); });
      if (kelimeler.every(function (k) { return katli.indexOf(k) >= 0; })) { baslik = katli; continue; }
    }
    if (kutular.length !== kutuSayisi) continue;
    var ad = '';
    for (var h = 0; h < hucreler.length; h++) {
      var hc = hucreler[h];
      var icinde = hc.querySelectorAll('select, textarea, input');
      var uygun = true;
      for (var q = 0; q < icinde.length; q++) if (icinde[q].tagName !== 'INPUT' || metinKutusu(icinde[q])) uygun = false;
      var t = String(hc.innerText || hc.textContent || '').replace(/\s+/g, ' ').trim();
      if (uygun && t) { ad = t; break; }
    }
    if (!ad) continue;
    satirlar.push({ad: ad, ids: kimlikler(tr), d: kutular.map(function (k) { return String(k.value || '').trim(); })});
  }
  if (!baslik) {
    var govde = kat(d.body ? (d.body.innerText || '') : '');
    if (!kelimeler.every(function (k) { return govde.indexOf(k) >= 0; })) return null;
  }
  return {baslik: baslik, satirlar: satirlar};
}
var sonuc = {bulundu: false, basliklar: [], satirlar: []}, baslikAlindi = false;
function gez(w, derinlik) {
  var d;
  try { d = w.document; } catch (e) { d = null; }
  if (d) {
    var b = null;
    try { b = belge(d); } catch (e) { b = null; }
    if (b && (b.satirlar.length > sonuc.satirlar.length || (b.baslik && !baslikAlindi))) {
      sonuc.bulundu = true;
      if (b.baslik) { sonuc.basliklar = b.baslik; baslikAlindi = true; }
      if (b.satirlar.length > sonuc.satirlar.length) sonuc.satirlar = b.satirlar;
    }
  }
  if (derinlik >= 4) return;
  var n = 0;
  try { n = w.frames.length; } catch (e) { n = 0; }
  for (var k = 0; k < n; k++) gez(w.frames[k], derinlik + 1);
}
gez(window, 0);
return sonuc;
