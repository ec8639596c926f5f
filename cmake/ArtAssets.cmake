# The art packer: owned by the packer work.
