# Install layout of the host's folders: filled in with the simulator.
