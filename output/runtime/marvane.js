/*
 * The player on the published page: a jQuery plug-in that plays the faces of the cube one
 * after another through one audio element and turns the cube to the face that is playing.
 * At set-up it makes the controls buttons for the keyboard and for screen readers, adds a
 * progress slider with the elapsed and total time, and answers the system's media controls,
 * swipes and a wish for reduced motion. One player on the page plays at a time, and nothing
 * is downloaded before a player starts. Minified into marvane.min.js by
 * scripts/minify-runtime.sh.
 */
(($) => {
    const defaults = { rotateX: 0, rotateY: 0, rotateZ: 0 };

    // The turn about X and Y that brings each face to the front, by the word of its
    // cube-face- class. It comes after the base angles in the transform, so that every face
    // stands as the front face would: added to them, it would turn about axes that the
    // base rotation has moved, and with a rotateZ a side face would not reach the front.
    const turns = {
        front: [0, 0],
        back: [0, 180],
        left: [0, 90],
        right: [0, -90],
        top: [-90, 0],
        bottom: [90, 0]
    };

    // Each control by its class: the name assistive technology gives it, the Media Session
    // action it carries out, and its place in the bar, counted from the middle (play and pause
    // share one).
    const controls = {
        prev: ['Previous track', 'previoustrack', -1],
        play: ['Play', 'play', 0],
        pause: ['Pause', 'pause', 0],
        next: ['Next track', 'nexttrack', 1]
    };

    // What presses a control, by event type and jQuery's event.which: a click, Enter when it
    // goes down and Space when it comes up, as native buttons do; not a held key's repeats.
    // Space going down only starts a press.
    const presses = { click1: 1, keydown13: 1, keyup32: 1, keydown32: 0 };

    // Keys that work while the focus is inside a player: Left and Right arrows.
    const arrows = { 37: 'prev', 39: 'next' };

    // The seconds the arrow keys move the progress slider by: Left, Up, Right, Down. Page
    // Up and Down (a tenth), Home and End are the slider's own.
    const seekKeys = { 37: -5, 38: 5, 39: 5, 40: -5 };

    // What a face's note says while it is marked, by the mark.
    const notes = { unplayable: 'Cannot play this track', waiting: 'Waiting for the network' };

    const session = navigator.mediaSession;
    const motion = matchMedia('(prefers-reduced-motion:reduce)');

    // The stop function of the player that started last: it owns the Media Session, only it
    // may want to sound, and the next player to start calls it. A start that the browser
    // refuses gives it up, so that the next player may try.
    let owner;
    // The root elements of every player on the page, in the order they were set up.
    const roots = [];

    // m:ss, or h:mm:ss from an hour on.
    const floor = Math.floor;
    const clock = (time) => {
        time = floor(time) || 0;
        const m = floor(time / 60);
        const two = (n) => ('0' + (n % 60)).slice(-2);
        return (m < 60 ? m : floor(m / 60) + ':' + two(m)) + ':' + two(time);
    };

    // Modified keys belong to the browser and the system.
    const plain = (event) => !(event.altKey || event.ctrlKey || event.metaKey);

    $.marvane = (root, options) => {
        const settings = $.extend({}, defaults, options);
        const $root = $(root);
        const cube = $root.find('.cube');
        const faces = cube.children();
        // Without faces there is nothing to play: the controls stay inert.
        if (!faces.length)
            return;
        const bar = $root.find('.controls');
        // The control elements, and what they do by their class and by their Media Session
        // names.
        const buttons = {};
        const actions = {
            play: start,
            pause: stop,
            next: () => go(1),
            prev: () => go(-1)
        };
        const sessionActions = {
            seekto: (details) => seek(details.seekTime),
            seekbackward: (details) => skip(-details.seekOffset || -10),
            seekforward: (details) => skip(details.seekOffset || 10)
        };
        const audio = new Audio();
        // The face shown, and the face whose audio is loaded: they differ while the player
        // looks past broken faces for one that plays, without turning the cube to each.
        let active, current;
        let news, touch, spaced, range;
        // One timer serves two waits that never overlap: for progress while sounding, and for
        // the next try while waiting for the network.
        let timer;
        // Whether the player is to sound, by the visitor's wish or by starting itself; only the
        // owner is.
        let wanted = false;
        // The direction of the last move, which skipping a broken face keeps.
        let step = 1;
        // What the status says instead of the current track, until the visitor starts a track or
        // one plays.
        let note;
        // Seconds before the next try of a face that waits for the network.
        let delay = 2;

        const titleOf = (face) => face.find('.title').text();

        // What the Media Session shows of a face.
        function describe(face) {
            const cover = /"(.+)"/.exec(face[0].style.backgroundImage);
            return {
                title: titleOf(face),
                artist: face.find('.artist').text(),
                artwork: cover ? [{ src: cover[1] }] : []
            };
        }

        function mark(face, kind) {
            face.removeClass('unplayable waiting').addClass(kind).find('.marvane-note').text(notes[kind] || '')
                .toggle(!!kind);
        }

        const waiting = () => current.hasClass('waiting');

        // Shows what the audio element does: the pause control while it plays or is about to
        // (loading, or waiting for the network), the play control otherwise. The focus moves
        // along rather than falling to the page when its control is hidden.
        function render() {
            const on = wanted && (!audio.paused || audio.ended || waiting());
            const loading = on && (waiting() || audio.readyState < 3);
            const from = buttons[on ? 'play' : 'pause'];
            const to = buttons[on ? 'pause' : 'play'];
            const about = describe(active);
            const said = note || (loading ? 'Loading ' + about.title :
                `Track ${faces.index(active) + 1} of ${faces.length}: ${about.title}, ${about.artist}`);
            from.hide();
            to.show();
            if (from.is(document.activeElement))
                to.focus();
            $root.toggleClass('playing', on).toggleClass('loading', loading);
            buttons.pause.css('opacity', loading ? 0.5 : '');
            if (news.text() != said)
                news.text(said);
            if (session && owner == stop) {
                session.metadata = new MediaMetadata(about);
                session.playbackState = on ? 'playing' : 'paused';
            }
        }

        // The elapsed and total time, on the slider and in the Media Session.
        function progress() {
            const time = audio.currentTime;
            const length = audio.duration;
            const known = isFinite(length);
            const now = clock(time);
            const end = known ? clock(length) : length ? 'live' : '';
            range.prev().text(now);
            range.next().text(end);
            range.prop({ max: known ? length : 0, value: time }).attr('aria-valuetext', now + (known ? ' of ' + end : ''));
            // Throws without a session, and while the length is unknown.
            try {
                if (owner == stop)
                    session.setPositionState({ duration: length, position: Math.min(time, length) });
            } catch {}
        }

        // The browser keeps a seek within the track; before its length is known there is
        // nothing to seek in.
        function seek(time) {
            if (audio.duration > 0)
                audio.currentTime = time;
        }

        const skip = (seconds) => seek(audio.currentTime + seconds);

        function stop() {
            wanted = false;
            audio.pause();
            render();
        }

        // A play that the browser refuses (no user gesture yet) returns the player to stopped.
        // Other failures are not: a pause or a new source cuts a pending play short, and a
        // source that fails is the error listener's.
        function play() {
            audio.play().then(render, (error) => {
                if (error.name == 'NotAllowedError' && audio.paused) {
                    stop();
                    if (owner == stop)
                        owner = 0;
                }
            });
            render();
        }

        // Starts again from where it stopped, on a new connection.
        function reload() {
            const time = audio.currentTime;
            audio.load();
            audio.currentTime = time;
        }

        // Starting to play stops whichever player played before, dropping its wish to sound,
        // and takes over the session. A face that failed or waits for the network is tried
        // again.
        function start() {
            if (owner != stop) {
                if (owner)
                    owner();
                owner = stop;
                for (const action in sessionActions)
                    try {
                        session.setActionHandler(action, sessionActions[action]);
                    } catch {}
            }
            wanted = true;
            note = '';
            if (audio.error || waiting())
                reload();
            play();
        }

        // The face `by` places from `from`, round the playlist (eq counts a negative index from
        // the end); with `playable`, the first such face that has not failed, or none.
        function faceFrom(from, by, playable) {
            for (let i = faces.index(from), n = faces.length, k = 1; k <= n; ++k) {
                const face = faces.eq((i + k * by) % n);
                if (!playable || !face.hasClass('unplayable'))
                    return face;
            }
        }

        function load(face) {
            current = face;
            // A face without an address must not load the page's "undefined".
            audio.src = face.attr('data-audio') || '';
            progress();
        }

        function show(face) {
            mark(faces.filter('.waiting'), '');
            faces.removeClass('active').attr('aria-hidden', true);
            active = face.addClass('active').removeAttr('aria-hidden');
            const turn = turns[(/cube-face-(\w+)/.exec(face[0].className) || [])[1]];
            if (turn)
                cube.css('transform', `rotateX(${settings.rotateX}deg) rotateY(${settings.rotateY}deg) rotateZ(` +
                    `${settings.rotateZ}deg) rotateX(${turn[0]}deg) rotateY(${turn[1]}deg)`);
            render();
        }

        function activateFace(face) {
            load(face);
            show(face);
        }

        function go(by) {
            step = by;
            activateFace(faceFrom(active, by));
            start();
        }

        // A file the browser cannot decode or find marks its face, and the player goes on to
        // the next face that has not failed; after the last one it stops on the first face.
        function broken(face) {
            mark(face, 'unplayable');
            note = 'Cannot play ' + titleOf(face);
            const next = faceFrom(face, step, 1);
            if (!wanted) {
                render();
            } else if (next) {
                load(next);
                play();
            } else {
                note += '. None of the tracks can be played';
                activateFace(faces.first());
                stop();
            }
        }

        // A lost network keeps the player on its face, to try again when the browser is
        // online again or after a delay that doubles each time, up to a minute.
        function waitForNetwork(face) {
            mark(face, 'waiting');
            note = notes.waiting + ' to play ' + titleOf(face);
            clearTimeout(timer);
            if (wanted)
                timer = setTimeout(retry, delay * 1e3);
            delay = Math.min(2 * delay, 60);
            render();
        }

        const retry = () => wanted && waiting() && start();

        // Before any data has come, the browser reports a missing file and a lost network
        // alike, as a source it cannot use. Asking for the file tells them apart: an answer of
        // any kind means the network is there.
        function failed() {
            const face = current;
            const error = audio.error;
            const address = audio.currentSrc;
            const settle = (lost) => face == current && audio.error == error && (lost ? waitForNetwork : broken)(face);
            if (error.code == 2 || !navigator.onLine)
                settle(1);
            else if (/^http/.test(address))
                fetch(address, { method: 'HEAD', mode: 'no-cors', cache: 'no-store' })
                    .then(() => settle(0), () => settle(1));
            else
                settle(0);
        }

        roots.push($root);
        // Several players are told apart by their place on the page.
        $.each(roots, (i, each) => each.attr({
            role: 'region',
            'aria-label': 'Audio player' + (roots[1] ? ` ${i + 1} of ${roots.length}` : '')
        }));
        news = $('<div role="status" style="position:absolute;clip:rect(0,0,0,0)"/>').appendTo($root);
        faces.find('.info').append('<div class="marvane-note" hidden></div>');

        // The slider and the halo take the icons' colour and size from the controls; the halo
        // is black or white, whichever sets the icon colour off any cover. The slider and each
        // control answer presses over at least 24 by 24 pixels on screen, whatever the player
        // is scaled by.
        const icon = bar.children('.play');
        const size = icon.height();
        const color = icon.css('color');
        const [r, g, b] = color.match(/\d+/g).map((c) => (c / 255) ** 2.2);
        const halo = 0.2126 * r + 0.7152 * g + 0.0722 * b > 0.18 ? '#000' : '#fff';
        const reach = Math.max(size, Math.ceil((24 * root.offsetWidth) / root.getBoundingClientRect().width));
        // The controls stand side by side in the middle of the bar, each as wide as its icon
        // and its margins. The middle one answers presses over that width, or the reach if it
        // is more, and the others from there to the ends of the bar, in the row above the slider.
        const half = Math.max(icon.outerWidth(true), reach) / 2;

        $.each(controls, (name, [label, sessionName, place]) => {
            const action = sessionActions[sessionName] = actions[name];
            const edge = `calc(50% + ${place ? half : -half}px)`;
            buttons[name] = bar.children('.' + name)
                .attr({ role: 'button', tabindex: 0, 'aria-label': label })
                .append($('<i style="position:absolute">').css({
                    left: place < 0 ? 0 : edge,
                    right: place > 0 ? 0 : edge,
                    bottom: reach,
                    height: reach
                }))
                .on('click keydown keyup', function (event) {
                    const press = event.type + event.which;
                    if (press in presses)
                        event.preventDefault();
                    if (presses[press] && !event.originalEvent.repeat && (press != 'keyup32' || spaced == this))
                        action();
                    spaced = press == 'keydown32' && this;
                });
        });

        // The times beside it are for the eye: the slider says them.
        const slider = $(`<div style="display:flex;align-items:center;width:90%;height:${reach}px;` +
            `font-size:${size / 2}px;color:${color}"><span aria-hidden=true></span><input type=range ` +
            `aria-label=Seek step=any style="flex:1;min-width:0;height:100%;margin:0 .6em;accent-color:${color}">` +
            `<span aria-hidden=true></span></div>`)
            .css('font-family', faces.find('.info').css('font-family'))
            .appendTo(bar.css('flex-wrap', 'wrap'));
        range = slider.children('input');
        // On the icons, not the controls: a filter would hold the controls' hit areas.
        slider.add(bar.find('svg')).css('filter', `drop-shadow(0 0 1px ${halo}) drop-shadow(0 0 1px ${halo})`);

        // No progress for ten seconds while the player should sound is a network that stalls.
        const watchStall = () => {
            clearTimeout(timer);
            timer = setTimeout(() => wanted && !audio.paused && waitForNetwork(current), 1e4);
        };

        audio.preload = 'none';
        $(audio).on({
            ended() {
                step = 1;
                // Loaded and started before the cube turns, so the player never shows stopped.
                const next = faceFrom(active, 1, 1);
                load(next);
                play();
                show(next);
            },
            // A track that plays clears its mark, and ends a look past broken faces.
            playing() {
                delay = 2;
                note = '';
                mark(current, '');
                show(current);
            },
            error: failed,
            'play pause waiting canplay': render,
            'play timeupdate progress': watchStall,
            'timeupdate durationchange emptied': progress
        });
        addEventListener('online', retry);
        activateFace(faces.first());

        $root.on('keydown', (event) => {
            const name = arrows[event.which];
            if (name && plain(event)) {
                event.preventDefault();
                actions[name]();
            }
        });

        range.on({
            keydown(event) {
                const seconds = seekKeys[event.which];
                if (seconds && plain(event)) {
                    event.preventDefault();
                    event.stopPropagation();
                    skip(seconds);
                }
            },
            // A press or a drag with the mouse or a finger, and the slider's own keys.
            input() {
                seek(this.value);
            }
        });

        // A horizontal swipe goes to the next (leftwards) or previous track; vertical ones
        // still scroll the page. A moving touch makes no click, so a tap stays one.
        cube.css('touch-action', 'pan-y').on('touchstart touchend', (event) => {
            const touches = event.originalEvent;
            const point = touches.changedTouches[0];
            if (event.type == 'touchstart') {
                touch = touches.touches.length < 2 && point;
            } else if (touch) {
                const dx = point.clientX - touch.clientX;
                const dy = point.clientY - touch.clientY;
                if (dx * dx > Math.max(900, 4 * dy * dy))
                    actions[dx < 0 ? 'next' : 'prev']();
            }
        });

        const followMotion = () => cube.css('transition', motion.matches ? 'none' : '');
        // addListener, as browsers before 2020 know only that form.
        followMotion();
        motion.addListener(followMotion);

        // Sound may start by itself once the page has loaded, so that audio never holds the
        // page back, unless a player has started already; each player tries in turn, after
        // the one before has learnt whether the browser lets it.
        addEventListener('load', () => owner || start());
    };

    $.fn.marvane = function (options) {
        return this.each(function () {
            $.marvane(this, options);
        });
    };
})(jQuery);
