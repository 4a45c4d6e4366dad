/*
 * The player on the published page: a jQuery plug-in that plays the faces of the cube one
 * after another through one audio element and turns the cube to the face that is playing.
 * At set-up it makes the controls buttons for the keyboard and for screen readers, and it
 * answers the system's media controls, swipes and a wish for reduced motion. One player
 * on the page plays at a time. Minified into marvane.min.js by scripts/minify-runtime.sh.
 */
(function ($) {
    var defaults = { rotateX: 0, rotateY: 0, rotateZ: 0 };

    // The turn about X and Y that brings each face to the front, by the word of its
    // cube-face- class. It comes after the base angles in the transform, so that every face
    // stands as the front face would: added to them, it would turn about axes that the
    // base rotation has moved, and with a rotateZ a side face would not reach the front.
    var turns = {
        front: [0, 0],
        back: [0, 180],
        left: [0, 90],
        right: [0, -90],
        top: [-90, 0],
        bottom: [90, 0]
    };

    // Each control by its class: the name assistive technology gives it, and the Media
    // Session action it carries out.
    var controls = {
        prev: ['Previous track', 'previoustrack'],
        play: ['Play', 'play'],
        pause: ['Pause', 'pause'],
        next: ['Next track', 'nexttrack']
    };

    // What presses a control, by jQuery's event.which: 1 for a click (the primary button),
    // 13 for Enter and 32 for Space.
    var presses = { 1: 1, 13: 1, 32: 1 };

    // Keys that work while the focus is inside a player: Left and Right arrows.
    var arrows = { 37: 'prev', 39: 'next' };

    // Said on a face that failed to load; shown while it is marked.
    var kNote = '<div class="marvane-note" hidden>Cannot play this track</div>';

    var session = navigator.mediaSession;
    var motion = matchMedia('(prefers-reduced-motion:reduce)');

    // The stop function of the player that started last: it owns the Media Session, and
    // the next player to start calls it.
    var owner;

    $.marvane = function (root, options) {
        var settings = $.extend({}, defaults, options);
        var $root = $(root);
        var cube = $root.find('.cube');
        var faces = cube.children();
        // The control elements and what they do, by their class, and the Media Session's
        // actions by their names.
        var buttons = {};
        var actions = {};
        var sessionActions = {};
        var audio, active, news, touch, playing;
        // Whether the visitor wants sound (at first: the player tries to start by itself). A
        // pause between one track and the next must hold.
        var wanted = true;
        // The direction of the last move, which skipping a broken face keeps.
        var step = 1;

        // What the Media Session shows of a face.
        function describe(face) {
            var cover = /"(.+)"/.exec(face[0].style.backgroundImage);
            return {
                title: face.find('.title').text(),
                artist: face.find('.artist').text(),
                artwork: cover ? [{ src: cover[1] }] : []
            };
        }

        // Tells the Media Session about the current track and state, when this player owns it.
        function tell() {
            if (session && owner == stop) {
                session.metadata = new MediaMetadata(describe(active));
                session.playbackState = playing ? 'playing' : 'paused';
            }
        }

        // Shows the pause control while playing and the play control otherwise; the focus
        // moves along rather than falling to the page when its control is hidden.
        function show(state) {
            var from = buttons[state ? 'play' : 'pause'];
            var to = buttons[state ? 'pause' : 'play'];
            var focused = from[0] == document.activeElement;
            from.hide();
            to.show();
            if (focused)
                to.focus();
            $root.toggleClass('playing', (playing = state));
            tell();
        }

        function stop() {
            wanted = false;
            audio.pause();
            show(false);
        }

        // A play that the browser refuses (no user gesture yet) returns the player to stopped.
        // Other failures are not: a pause or a new source cuts a pending play short after
        // setting the state itself, and a source that fails is the error listener's.
        function watch(promise) {
            if (promise)
                promise.then(function () {
                    show(true);
                }, function (error) {
                    if (error.name == 'NotAllowedError')
                        stop();
                });
        }

        function mark(face, broken) {
            face.toggleClass('unplayable', broken).find('.marvane-note').toggle(broken);
        }

        function tryPlay() {
            mark(active, false);
            if (wanted)
                watch(audio.play());
        }

        // The face `by` places from the active one, round the playlist (eq counts a negative
        // index from the end); with `playable`, the first such face that has not failed, or none.
        function faceFrom(by, playable) {
            for (var i = faces.index(active), n = faces.length, k = 1; k <= n; ++k) {
                var face = faces.eq((i + k * by) % n);
                if (!playable || !face.hasClass('unplayable'))
                    return face;
            }
        }

        function failed() {
            mark(active, true);
            if (wanted) {
                var face = faceFrom(step, true);
                face ? activateFace(face) : stop();
            }
        }

        // Starting to play stops whichever player played before and takes over the session.
        function own() {
            if (owner && owner != stop)
                owner();
            owner = stop;
            if (session)
                for (var action in sessionActions)
                    session.setActionHandler(action, sessionActions[action]);
            tell();
        }

        function activateFace(face) {
            // A face without an address must not load the page's "undefined".
            audio.src = face.attr('data-audio') || '';
            faces.removeClass('active').attr('aria-hidden', true);
            active = face.addClass('active').removeAttr('aria-hidden');
            var about = describe(face);
            news.text(about.title + ', ' + about.artist);
            var turn = turns[(/cube-face-(\w+)/.exec(face[0].className) || [])[1]];
            if (turn)
                cube.css('transform', 'rotateX(' + settings.rotateX + 'deg) rotateY(' + settings.rotateY +
                    'deg) rotateZ(' + settings.rotateZ + 'deg) rotateX(' + turn[0] + 'deg) rotateY(' + turn[1] + 'deg)');
            tell();
        }

        function go(by) {
            stop();
            wanted = true;
            step = by;
            activateFace(faceFrom(by));
        }

        function followMotion() {
            cube.css('transition', motion.matches ? 'none' : '');
        }

        // Without faces there is nothing to play: the controls stay inert.
        if (!faces.length)
            return;
        $root.attr({ role: 'region', 'aria-label': 'Audio player' });
        news = $('<div role="status" style="position:absolute;clip:rect(0,0,0,0)"/>').appendTo($root);
        faces.find('.info').append(kNote);
        $(audio = new Audio()).on({
            ended: function () {
                step = 1;
                activateFace(faceFrom(step, true));
            },
            loadedmetadata: tryPlay,
            error: failed,
            play: own
        });
        activateFace(faces.first());

        actions.play = function () {
            wanted = true;
            // A face that failed is tried again.
            if (audio.error)
                audio.load();
            show(true);
            watch(audio.play());
        };
        actions.pause = stop;
        actions.next = function () {
            go(1);
        };
        actions.prev = function () {
            go(-1);
        };

        $.each(controls, function (name, control) {
            var action = sessionActions[control[1]] = actions[name];
            buttons[name] = $root.find('.' + name)
                .attr({ role: 'button', tabindex: 0, 'aria-label': control[0] })
                .on('click keydown', function (event) {
                    if (presses[event.which]) {
                        event.preventDefault();
                        action();
                    }
                });
        });
        $root.on('keydown', function (event) {
            var name = arrows[event.which];
            if (name && !event.altKey && !event.ctrlKey && !event.metaKey) {
                event.preventDefault();
                actions[name]();
            }
        });

        // A horizontal swipe goes to the next (leftwards) or previous track; vertical ones
        // still scroll the page. A moving touch makes no click, so a tap stays one.
        cube.css('touch-action', 'pan-y').on('touchstart touchend', function (event) {
            var touches = event.originalEvent;
            var point = touches.changedTouches[0];
            if (event.type == 'touchstart') {
                touch = touches.touches.length < 2 && point;
            } else if (touch) {
                var dx = point.clientX - touch.clientX;
                var dy = point.clientY - touch.clientY;
                if (dx * dx > Math.max(900, 4 * dy * dy))
                    actions[dx < 0 ? 'next' : 'prev']();
            }
        });

        // addListener, as browsers before 2020 know only that form.
        followMotion();
        motion.addListener(followMotion);
    };

    $.fn.marvane = function (options) {
        return this.each(function () {
            $.marvane(this, options);
        });
    };
})(jQuery);
