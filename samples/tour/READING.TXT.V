^C^F16^BReading in a text window^b^f^c
^CA text window shows formatted text, laid out once by its author and drawn line by line as the reader scrolls.^c

Words can be ^Bbold^b, ^Iitalic^i, ^Uunderlined^u or ^Xstruck out^x, ^F14larger^f or ^F8smaller^f, in ^Ffixed pitch^f, and in colours: ^P4navy^p, ^P2green^p, ^P9red^p, ^P5purple^p, or ^Rreversed^r.
^GThis line keeps to the right margin.^g
^CThis one is centred.^c

^BTabs^b line up columns:
^T2Planet^T14Moons^T24Day
^T2Mercury^T14none^T24~59 days
^T2Earth^T14one^T24~24 hours
^T2Jupiter^T14ninety-five^T24~10 hours

Links in the text run scripts or jump to anchors. This one runs a script: ^LSay hello=AlertBox "Tour" "Hello from a link in a text window."^l. This one jumps to the ^Lnotes at the end=:notes^l of this text. The pointer turns into the hotspot cursor over a link.

The scroll bar moves the text a line at a time with its arrows, a window at a time on its track, and anywhere with its thumb. The Up and Down keys scroll a focused window too: press Tab until the window has the focus mark.

A text window remembers nothing of its own but the line shown at its top. Its text is a laid-out file in the publication's archive: one display line per file line, each line with its height at its start, all lines of one length, so that the window reads only the lines it shows, whatever their number.

Authors write the text as a source, one paragraph per line with the codes inline, and lay it out with the window's font and width: folvane layout writes the laid-out file and prints the numbers the window's record needs.

^Mnotes^m^BNotes^b
^O360~This paragraph is the anchor the link above jumps to. It is indented by a quarter of an inch with an indent code, and the indent carries on to its wrapped lines.
^oThe end of the text.
