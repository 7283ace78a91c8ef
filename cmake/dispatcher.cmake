# Tests of the command channel's dispatcher, the device identity and the Bluetooth answers.
if(MORVEL_BUILD_TESTS)
  morvel_add_test(command_args_test SOURCES shell/tests/command_args_test.cpp LIBS morvel_commands)
  morvel_add_test(dispatcher_test SOURCES shell/tests/dispatcher_test.cpp LIBS morvel_commands)
  morvel_add_test(device_identity_test SOURCES shell/tests/device_identity_test.cpp LIBS morvel_commands)
  morvel_add_test(bluetooth_commands_test SOURCES shell/tests/bluetooth_commands_test.cpp LIBS morvel_commands)
endif()
