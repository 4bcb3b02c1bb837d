// The text finder's list: for every element of the selector, in document order, its position,
// tag and text (innerText, else value; trimmed, first 120 characters). An element that is not
// rendered is left out unless it is an input or hidden elements were asked for.
// Given a position, tag and text as well, the element at that position, only while it still
// has that tag and text (null otherwise): a page that added elements after the list was read
// (a board shown above) moves the positions, and the click must not land on another element.
// arguments: selector, include hidden[, position, tag, text].
var secici = arguments[0], gizli = arguments[1];
var l = document.querySelectorAll(secici);
function metni(e) {
  var t = e.innerText || '';
  if (!String(t).trim()) t = e.value == null ? '' : String(e.value);
  return String(t).trim().substring(0, 120);
}
function gorunur(e) { return gizli || e.tagName === 'INPUT' || e.offsetParent !== null; }
if (arguments.length > 2) {
  var o = l[arguments[2]];
  return o && gorunur(o) && o.tagName === arguments[3] && metni(o) === arguments[4] ? o : null;
}
var r = [];
for (var i = 0; i < l.length; i++) {
  var e = l[i];
  if (!gorunur(e)) continue;
  r.push([i, e.tagName, metni(e)]);
}
return r;
