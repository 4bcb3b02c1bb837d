// Writes (unless only reading) and reads back the fields of a report form. For each field the
// candidates are the form's element(s) of that name, then every element of the document whose
// name or id equals the field name or its lower-case form, each element once. A field without
// candidates answers null; the value read is the first candidate's, overridden by each
// visible candidate's in turn. Errors answer under `_hata`.
// arguments: form name, {field: value}, only reading.
try {
  var form = document.forms[arguments[0]];
  if (!form) return {_hata: 'form yok: ' + arguments[0]};
  var alanlar = arguments[1] || {}, sadeceOku = !!arguments[2], sonuc = {};
  var adaylar = function (ad) {
    var l = [], ekle = function (o) { if (o && l.indexOf(o) < 0) l.push(o); };
    var f = form.elements[ad];
    if (f) {
      if (f.tagName) ekle(f);
      else for (var i = 0; i < f.length; i++) ekle(f[i]);
    }
    var adlar = [ad, String(ad).toLowerCase()];
    var hepsi = document.querySelectorAll('[name], [id]');
    for (var j = 0; j < hepsi.length; j++) {
      var o = hepsi[j];
      if (adlar.indexOf(o.getAttribute('name')) >= 0 || adlar.indexOf(o.id) >= 0) ekle(o);
    }
    return l;
  };
  for (var ad in alanlar) {
    var l = adaylar(ad);
    if (!l.length) { sonuc[ad] = null; continue; }
    if (!sadeceOku) {
      for (var k = 0; k < l.length; k++) {
        try {
          l[k].value = alanlar[ad];
          l[k].dispatchEvent(new Event('change', {bubbles: true}));
        } catch (e) {}
      }
    }
    var deger = l[0].value;
    for (var m = 0; m < l.length; m++) if (l[m].offsetParent !== null) deger = l[m].value;
    sonuc[ad] = deger === undefined ? null : deger;
  }
  return sonuc;
} catch (e) {
  return {_hata: String(e)};
}
