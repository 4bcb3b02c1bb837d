// Opens an address in the content frame: frm3 when it exists, else the first frame of the top
// window (in frame order) named other than frm1 and frm2 whose body holds more than 2000
// characters of markup. Answers the frame's name, or '' when there is none. The frame's old
// document is marked (`__kalemtoEski`): a document without the mark is the one the address
// brought.
// arguments: address.
var adres = arguments[0];
function ac(w) {
  try { w.document.__kalemtoEski = true; } catch (e) {}
  w.location.href = adres;
}
try {
  var f = window.frames['frm3'];
  if (f && f !== window) { ac(f); return 'frm3'; }
} catch (e) {}
for (var i = 0; i < window.frames.length; i++) {
  try {
    var w = window.frames[i], ad = w.name;
    if (!ad || ad === 'frm1' || ad === 'frm2') continue;
    if (w.document.body && w.document.body.innerHTML.length > 2000) { ac(w); return ad; }
  } catch (e) {}
}
return '';
