// The trial balance's voucher-type choice: the check boxes "_ms__opt_<box id>…" are clicked
// where their state differs from whether their value is wanted, then the older check boxes
// where they exist. Answers the value the page's own reading of its parameter block gives for
// the box (jQuery's serializeObject of the block), else the value of the element with the box
// id; or the error under `_hata`.
// arguments: box id, wanted codes.
try {
  var kutu = String(arguments[0]), istenen = (arguments[1] || []).map(String);
  var l = document.querySelectorAll('input[id^="_ms__opt_' + kutu + '"]');
  if (!l.length) return {_hata: 'secenek yok'};
  for (var i = 0; i < l.length; i++)
    if (l[i].checked !== (istenen.indexOf(String(l[i].value)) >= 0)) l[i].click();
  var eski = ['acilisFis', 'tahsilFis', 'tediyeFis', 'mahsupFis', 'kapanisFis'];
  for (var j = 0; j < eski.length; j++) {
    var e = document.getElementById('c_' + eski[j]);
    if (e && e.checked !== (istenen.indexOf(String(j)) >= 0)) e.click();
  }
  var deger = null;
  try {
    var blok = document.querySelector('.yeni-rapor-paremetreleri');
    var $j = window.jQuery;
    if (blok && $j && $j.fn && typeof $j.fn.serializeObject === 'function') {
      var okunan = $j(blok).serializeObject();
      if (okunan && okunan[kutu] !== undefined) deger = okunan[kutu];
    }
  } catch (e) {}
  if (deger === null) {
    var o = document.getElementById(kutu);
    deger = o ? o.value : '';
  }
  return {deger: Array.isArray(deger) ? deger.join(',') : String(deger == null ? '' : deger)};
} catch (e) {
  return {_hata: String(e)};
}
