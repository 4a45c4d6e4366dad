/*
 * Turns the command line into an Options value: defaults are filled in first, and a repeated
 * option overwrites its earlier value. The first argument is the command, which is stored without
 * a check of its name. After it, options and operands may be mixed, and the operands keep their
 * order. Input that is refused ends in HostError(kBadInput), so no half-filled Options is
 * returned.
 */
#include "host/options.h"

#include <climits>

#include "host/build_paths.h"
#include "host/host_error.h"
#include "host/setting_text.h"

namespace {

// The limits given to ParseDecimal lie within int, which is what allows the cast at the end. With
// low at 1, as for --dpi, 0 is out of range; --breakpoint leaves low at INT_MIN, so -1 is within
// it.
int ParseInt(const std::string& option, const std::string& text, long long low = INT_MIN)
{
    long long value;
    if (!ParseDecimal(text, low, INT_MAX, value))
        throw HostError(HostError::kBadInput, "malformed value for " + option + ": '" + text + "'");
    return int(value);
}

}  // namespace

std::string AsFolder(const std::string& folder)
{
    // With the separator in place, a file name can be put straight behind the folder: "out"
    // becomes "out/", while "out/" stays as it is. An empty name stays empty, since a lone "/"
    // would mean the root folder.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder;
    return folder + "/";
}

std::string UsageText()
{
    return "usage: marvane COMMAND [ARGUMENTS] [OPTIONS]\n"
           "commands:\n"
           "  new FILE                       create an object with its defaults\n"
           "  show FILE                      print its settings, one name=value a line\n"
           "  set FILE NAME=VALUE...         change settings and store the object again\n"
           "  css FILE | html FILE | header FILE | ready FILE\n"
           "                                 print the style sheet, markup, header line or ready statement\n"
           "  publish FILE... --out DIR [--page NAME]\n"
           "                                 publish one page holding the objects, left to right, into DIR\n"
           "  preview FILE -o PNG [--size WxH] [--dpi N]\n"
           "                                 draw the design view into a PNG image (default 300x300, 96 dpi)\n"
           "  icons FONT                     print the icon map of an icon font, one entry a line\n"
           "  svg ICON [--icon-font FONT]    print the SVG path data of an icon\n"
           "  toolbar -o PNG                 save the toolbar bitmap\n"
           "  info                           print the toolbar text, description and version\n"
           "  demo [--out DIR]               publish a demo page with six tracks made on the spot\n"
           "  controls [--screenshot DIR] [--dpi N]\n"
           "                                 show the property sheet's controls, or save pictures of them\n"
           "options for commands that make an object:\n"
           "  --font-library DIR --fontawesome-folder DIR --publish-folders LIST\n"
           "  --root DIR --shared TEXT --id N --breakpoint N\n";
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    options.fontLibrary = kDefaultFontLibrary;
    options.fontAwesomeFolder = kDefaultFontAwesomeFolder;
    // An option replaces this list as a whole, so --publish-folders has to repeat the entries that
    // are still wanted.
    options.publishFolders =
        "js|js,mp3|media,m4a|media,wav|media,ogg|media,jpg|images,jpeg|images,png|images,gif|images,webp|images";

    // argv[0] is the program's own name, so a command needs at least two entries, and the loop
    // below starts at 2.
    if (argc < 2)
        throw HostError(HostError::kBadInput, "no command given\n" + UsageText());
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the option's value so that the loop does not meet it again: for "new a
        // --id 5", i goes from 3 to 4 and the loop ends at 5. It must therefore run just once for
        // an option. A leading dash in the value does not matter, which lets "--breakpoint -1"
        // through.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw HostError(HostError::kBadInput, "option " + arg + " needs a value");
            return argv[++i];
        };
        // Names are compared whole, so "--out=dir" is refused as an unknown option. A lone "-" is
        // too short for that test and counts as an operand.
        if (arg == "--font-library")
            options.fontLibrary = AsFolder(value());
        else if (arg == "--fontawesome-folder")
            options.fontAwesomeFolder = AsFolder(value());
        else if (arg == "--publish-folders")
            options.publishFolders = value();
        else if (arg == "--root")
            options.root = AsFolder(value());
        else if (arg == "--shared")
            options.shared = value();
        else if (arg == "--id")
            options.id = ParseInt(arg, value());
        else if (arg == "--breakpoint")
            options.breakpoint = ParseInt(arg, value());
        else if (arg == "--out")
            options.out = AsFolder(value());
        else if (arg == "--page")
            options.page = value();
        else if (arg == "-o")
            options.image = value();
        else if (arg == "--dpi")
            options.dpi = ParseInt(arg, value(), 1);
        else if (arg == "--icon-font")
            options.iconFont = value();
        else if (arg == "--screenshot")
            options.screenshot = value();
        else if (arg == "--size") {
            // Held in a variable because both halves and the message need it, and a second call of
            // value() would take the next argument. "640x480" has its first x at 3, which gives
            // "640" for the width and "480" for the height, each with a lower limit of 1.
            const std::string size = value();
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw HostError(HostError::kBadInput, "malformed value for --size: '" + size + "' (expected WxH)");
            options.width = ParseInt(arg, size.substr(0, x), 1);
            options.height = ParseInt(arg, size.substr(x + 1), 1);
        } else if (arg.size() > 1 && arg[0] == '-')
            throw HostError(HostError::kBadInput, "unknown option " + arg);
        else
            options.operands.push_back(arg);
    }
    return options;
}
