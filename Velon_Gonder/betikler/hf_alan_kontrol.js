// The coded fields of the quick-voucher rows: for every row whose `evrakTarih<i>` exists and
// every field present in it, a field whose `data-value` is usable (not empty, not "-") must be
// what the form submits for the element's name (all values of that name in the form data,
// trimmed, empties dropped, joined by ","; nothing for an element without a name or a
// disabled one). arguments: field names, whether to prepare the rows found wrong (the page's
// prepare_selectbox, then a select still wrong gets one selected option of its data-value).
// The problems found before preparing: {satir, alan, dv, gonderilen}; a form-level one has
// satir -1 and alan "form" with its text in `metin`.
var alanlar = arguments[0], hazirla = arguments[1], sorunlar = [];
try {
  if (!document.forms.length) return [{satir: -1, alan: 'form', dv: '', gonderilen: '', metin: 'form yok'}];
  var veriler = [];
  var gonderilen = function (e) {
    if (!e.name || e.disabled) return '';
    var f = e.form || document.forms[0];
    var fi = Array.prototype.indexOf.call(document.forms, f);
    if (!veriler[fi]) veriler[fi] = new FormData(f);
    return veriler[fi].getAll(e.name).map(function (x) { return String(x).trim(); })
      .filter(function (x) { return x !== ''; }).join(',');
  };
  var kullanilir = function (e) {
    var dv = String(e.getAttribute('data-value') || '').trim();
    return dv === '-' ? '' : dv;
  };
  var isaretli = [];
  for (var i = 0; i < 400; i++) {
    if (!document.getElementById('evrakTarih' + i)) continue;
    for (var a = 0; a < alanlar.length; a++) {
      var e = document.getElementById(alanlar[a] + i);
      if (!e) continue;
      var dv = kullanilir(e);
      if (!dv) continue;
      var g = gonderilen(e);
      if (g !== dv) {
        sorunlar.push({satir: i, alan: alanlar[a], dv: dv, gonderilen: g});
        if (isaretli.indexOf(i) < 0) isaretli.push(i);
      }
    }
  }
  if (hazirla && isaretli.length) {
    for (var m = 0; m < isaretli.length; m++) {
      try { if (typeof prepare_selectbox === 'function') prepare_selectbox(isaretli[m], false); } catch (x) {}
    }
    veriler = [];
    for (var n = 0; n < isaretli.length; n++) {
      for (var b = 0; b < alanlar.length; b++) {
        var s = document.getElementById(alanlar[b] + isaretli[n]);
        if (!s) continue;
        var d = kullanilir(s);
        if (!d || gonderilen(s) === d || s.tagName !== 'SELECT') continue;
        while (s.options.length) s.remove(0);
        var o = document.createElement('option');
        o.value = d;
        o.text = d;
        o.selected = true;
        s.appendChild(o);
        veriler = [];
      }
    }
  }
} catch (e) {
  return [{satir: -1, alan: 'form', dv: '', gonderilen: '', metin: String(e && e.message || e)}];
}
return sorunlar;
