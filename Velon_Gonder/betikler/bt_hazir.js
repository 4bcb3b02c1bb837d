// The declaration-tracking screen's ready state in the content frame: whether the filter
// window, the table body and the month box's "all" option (value '') exist, and the number of
// rows of the table; null when the frame cannot be read.
try {
  var f = window.frames['frm3'];
  if (!f) return null;
  var d = f.document;
  var bul = function (ad) { return d.getElementById(ad) || d.querySelector('.' + ad); };
  var w = bul('beyanname-filtre-window');
  var tb = bul('beyannameler-tbody');
  var ay = w ? w.querySelector('[name="ay"]') : null;
  var hepsi = false;
  if (ay && ay.options) for (var i = 0; i < ay.options.length; i++) if (ay.options[i].value === '') hepsi = true;
  return {filtre: !!w, tablo: !!tb, ay_hepsi: hepsi, satir: tb ? tb.querySelectorAll('tr[beyan]').length : 0};
} catch (e) {
  return null;
}
