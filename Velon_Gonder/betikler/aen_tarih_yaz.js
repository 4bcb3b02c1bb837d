// Writes the two dates into every #tarih1 and #tarih2 box (a change event each); whether any
// box took them.
// arguments: first date, last date.
var yazildi = false;
function yaz(id, v) {
  var l = document.querySelectorAll('[id="' + id + '"]');
  for (var i = 0; i < l.length; i++) {
    l[i].value = v;
    try { l[i].dispatchEvent(new Event('change', {bubbles: true})); } catch (e) {}
    yazildi = true;
  }
}
try {
  yaz('tarih1', arguments[0]);
  yaz('tarih2', arguments[1]);
} catch (e) {}
return yazildi;
