// Runs a page script in the content frame frm3 from the top document, in one command: the
// body becomes a function of the frame's own window (its document, location and globals) and
// gets the argument list. Answers a marker object when the top document has no such frame.
// arguments: script body, argument list.
var w = null;
try { w = window.frames['frm3']; } catch (e) {}
if (!w || !w.Function) return {__aen_cerceve_yok: true};
return new w.Function(arguments[0]).apply(w, arguments[1] || []);
