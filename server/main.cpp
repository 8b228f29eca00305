/*
 * Checks the command line, then runs the room relay and the transfer service side by side until a
 * stop signal arrives. Both live on the stack of one blocking function, so its return, or an
 * exception in it, destroys whatever was started. Failures thrown there end in one line on stderr
 * and an exit status.
 */
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "server/listen_error.h"
#include "server/relay/relay_host.h"
#include "server/transfer/transfer_service.h"

namespace {

// play.sh tells this failure from the others: it means that another copy is serving.
constexpr int kPortInUseStatus = 3;

void serveUntilStopped(int relayPort, const server::TransferOptions& options) {
    // Blocked before any thread starts, so that only the wait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    // New threads inherit this mask. In a thread without it, a signal would take its default
    // action and end the process before the destructors run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const server::RelayHost relay(options.listenAddress, relayPort);
    const server::TransferService transfer(options);
    // The ports come from the services, since a requested 0 says nothing of the port taken.
    std::cout << "Listening on " << options.listenAddress << ": relay port " << relay.port() << ", "
              << (options.certificate.empty() ? "http" : "https") << " port " << transfer.port() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    int relayPort = 0;
    server::TransferOptions options;
    const CLI::Range portRange(0, 65535);

    CLI::App app("The room relay and record-transfer service of Brawlvane");
    app.add_option("--relay-port", relayPort, "UDP port for rooms; 0 takes a free one")->required()->check(portRange);
    app.add_option("--http-port", options.port, "TCP port for record transfer; 0 takes a free one")
        ->required()
        ->check(portRange);
    app.add_option("--data", options.dataFolder, "Folder for the uploaded records")->required();
    app.add_option("--listen", options.listenAddress, "IPv4 address to listen on")->capture_default_str();
    auto* certificate = app.add_option("--cert", options.certificate, "TLS certificate chain (PEM)");
    auto* key = app.add_option("--key", options.key, "TLS private key (PEM)");
    // Each option needs the other, so an empty certificate alone is enough to tell http from
    // https.
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
    CLI11_PARSE(app, argc, argv);
    // Whatever the server writes holds players' records and codes: it is for its owner's eyes only.
    umask(S_IRWXG | S_IRWXO);

    try {
        serveUntilStopped(relayPort, options);
        return 0;
    } catch (const std::exception& fault) {
        std::cerr << "brawlvane-server: " << fault.what() << '\n';
        const auto* refusal = dynamic_cast<const server::ListenError*>(&fault);
        // A port in use gives 3; an address that cannot be had, or an exception of another type,
        // gives 1.
        return refusal && refusal->isPortInUse() ? kPortInUseStatus : 1;
    }
}
