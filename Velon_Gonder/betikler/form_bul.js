// The report form of the content page: the first form (with a name or an id) holding an input
// whose value is "Rapor" or a button whose value or text is "Rapor"; else the form with the
// most select boxes; '' when there is none.
try {
  var adi = function (f) { return f.getAttribute('name') || f.id || ''; };
  var formlar = document.forms, enIyi = '', enCok = -1;
  for (var i = 0; i < formlar.length; i++) {
    var f = formlar[i], ad = adi(f);
    if (!ad) continue;
    var ogeler = f.querySelectorAll('input, button');
    for (var j = 0; j < ogeler.length; j++) {
      var o = ogeler[j];
      var deger = String(o.value || '').trim();
      var metin = o.tagName === 'BUTTON' ? String(o.textContent || '').trim() : '';
      if (deger === 'Rapor' || metin === 'Rapor') return ad;
    }
    var kutular = f.querySelectorAll('select').length;
    if (kutular > enCok) { enCok = kutular; enIyi = ad; }
  }
  return enIyi;
} catch (e) {
  return '';
}
