// The shown names of the coded select boxes of a detail page: for the first box of each name
// that has a selected option, name -> [value, shown text trimmed].
var adlar = ['BEYAN_BELGE_TURU', 'ALIS_SATIS_TURU', 'KAYIT_ALT_TURU', 'TABLO_TURU', 'BELGE_TURU'];
var sonuc = {};
try {
  for (var i = 0; i < adlar.length; i++) {
    var l = document.querySelectorAll('select[name="' + adlar[i] + '"]');
    for (var j = 0; j < l.length; j++) {
      var o = l[j].selectedIndex >= 0 ? l[j].options[l[j].selectedIndex] : null;
      if (!o) continue;
      sonuc[adlar[i]] = [String(o.value), String(o.textContent || '').trim()];
      break;
    }
  }
} catch (e) {}
return sonuc;
