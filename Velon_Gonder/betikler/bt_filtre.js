// Writes the declaration filter: every [name, value] pair in order into the field of that name
// inside the filter window. A field that already holds the value is left alone (its change
// event could refill other boxes); any other gets the value and a bubbling change event. Marks
// the table's first row with data-kto="eski". Answers the values the fields hold afterwards
// (null for a missing field) and whether a row was marked.
// arguments: [[name, value], ...].
var sonuc = {degerler: {}, eski: false};
try {
  var d = window.frames['frm3'].document;
  var bul = function (ad) { return d.getElementById(ad) || d.querySelector('.' + ad); };
  var w = bul('beyanname-filtre-window');
  var alanlar = arguments[0];
  var alan = function (ad) { return w ? w.querySelector('[name="' + ad + '"]') : null; };
  for (var i = 0; i < alanlar.length; i++) {
    var e = alan(alanlar[i][0]);
    if (!e) continue;
    if (String(e.value) !== String(alanlar[i][1])) {
      e.value = alanlar[i][1];
      e.dispatchEvent(new Event('change', {bubbles: true}));
    }
  }
  for (var j = 0; j < alanlar.length; j++) {
    var a = alan(alanlar[j][0]);
    sonuc.degerler[alanlar[j][0]] = a ? String(a.value) : null;
  }
  var tb = bul('beyannameler-tbody');
  if (tb) {
    var eski = tb.querySelectorAll('[data-kto]');
    for (var k = 0; k < eski.length; k++) eski[k].removeAttribute('data-kto');
    var ilk = tb.querySelector('tr');
    if (ilk) { ilk.setAttribute('data-kto', 'eski'); sonuc.eski = true; }
  }
} catch (e) {
  sonuc.hata = String(e);
}
return sonuc;
