// The text finder's list: for every element of the selector, in document order, its position,
// tag and text (innerText, else value; trimmed, first 120 characters). An element that is not
// rendered is left out unless it is an input or hidden elements were asked for.
// arguments: selector, include hidden.
var secici = arguments[0], gizli = arguments[1];
var l = document.querySelectorAll(secici), r = [];
for (var i = 0; i < l.length; i++) {
  var e = l[i], etiket = e.tagName;
  if (!gizli && etiket !== 'INPUT' && e.offsetParent === null) continue;
  var t = e.innerText || '';
  if (!String(t).trim()) t = e.value == null ? '' : String(e.value);
  t = String(t).trim().substring(0, 120);
  r.push([i, etiket, t]);
}
return r;
