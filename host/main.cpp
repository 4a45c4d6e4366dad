// marvane: a stand-in host that loads the extension and drives it from the command line.
#include <exception>
#include <iostream>
#include <new>

#include "host/commands.h"
#include "host/host_error.h"

int main(int argc, char** argv)
{
    try {
        return RunCommand(ParseOptions(argc, argv));
    } catch (const HostError& error) {
        std::cerr << "marvane: " << error.what() << "\n";
        return error.status();
    } catch (const std::bad_alloc&) {
        std::cerr << "marvane: there is not enough memory for the command\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "marvane: " << error.what() << "\n";
        return 1;
    }
}
