#pragma once
// The vnc platform plugin of this Qt listens on every interface and takes no address. A
// screen served to a viewer on this machine is kept to it: once keepOnLoopback(port) was
// called, a bind of that port to the wildcard address binds to 127.0.0.1 instead.
namespace pcp::host_app {

void keepOnLoopback(int port);

} // namespace pcp::host_app
