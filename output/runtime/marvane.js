/*
 * The player on the published page: a jQuery plug-in that plays the faces of the cube one
 * after another through one audio element and turns the cube to the face that is playing.
 * Minified into marvane.min.js by scripts/minify-runtime.sh.
 */
(function ($) {
    'use strict';

    var defaults = { rotateX: 0, rotateY: 0, rotateZ: 0 };

    // The turn, added to the base angles, that brings each face to the front. The first
    // class a face carries wins.
    var turns = [
        ['cube-face-front', 0, 0],
        ['cube-face-back', 0, 180],
        ['cube-face-left', 0, 90],
        ['cube-face-right', 0, -90],
        ['cube-face-top', -90, 0],
        ['cube-face-bottom', 90, 0]
    ];

    $.marvane = function (root, options) {
        var settings = $.extend({}, defaults, options);
        var $root = $(root);
        var cube = $root.find('.cube');
        var play = $root.find('.play');
        var pause = $root.find('.pause');
        var faces = cube.children();
        var audio;

        function rotateCube(x, y, z) {
            cube.css('transform', 'rotateX(' + x + 'deg) rotateY(' + y + 'deg) rotateZ(' + z + 'deg)');
        }

        function showPlaying() {
            play.hide();
            pause.show();
            $root.addClass('playing');
        }

        function showStopped() {
            play.show();
            pause.hide();
            $root.removeClass('playing');
        }

        function faceAfter() {
            var face = faces.filter('.active').next();
            return face.length ? face : faces.first();
        }

        function faceBefore() {
            var face = faces.filter('.active').prev();
            return face.length ? face : faces.last();
        }

        // A play that the browser refuses (no user gesture yet) or that a new source cuts
        // short rejects its promise: the controls must not claim to be playing then.
        function watch(promise) {
            if (promise && promise.then)
                promise.then(showPlaying, showStopped);
        }

        function tryPlay() {
            watch(audio.play());
        }

        function stopPlayback() {
            audio.pause();
            showStopped();
        }

        function activateFace(face) {
            var $face = $(face);
            var source = $face.attr('data-audio');
            if (audio) {
                audio.src = source;
            } else {
                audio = new Audio(source);
                audio.addEventListener('ended', function () {
                    activateFace(faceAfter());
                });
                audio.addEventListener('loadedmetadata', tryPlay);
            }
            faces.removeClass('active');
            $face.addClass('active');
            for (var i = 0; i < turns.length; ++i) {
                if ($face.hasClass(turns[i][0])) {
                    rotateCube(settings.rotateX + turns[i][1], settings.rotateY + turns[i][2], settings.rotateZ);
                    break;
                }
            }
        }

        function control(name, action) {
            $root.find('.' + name).on('click', function (event) {
                event.preventDefault();
                action();
            });
        }

        // Without faces there is nothing to play: the controls stay inert.
        if (!faces.length)
            return;
        activateFace(faces.first());

        control('play', function () {
            var promise = audio.play();
            showPlaying();
            watch(promise);
        });
        control('pause', stopPlayback);
        control('next', function () {
            stopPlayback();
            activateFace(faceAfter());
        });
        control('prev', function () {
            stopPlayback();
            activateFace(faceBefore());
        });
    };

    $.fn.marvane = function (options) {
        return this.each(function () {
            $.marvane(this, options);
        });
    };
})(jQuery);
