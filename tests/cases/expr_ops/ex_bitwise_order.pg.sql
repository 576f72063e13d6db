CREATE OR REPLACE PROCEDURE ex_bitwise_order ( vflags INT, vmask INT, INOUT vand_plus INT DEFAULT NULL, INOUT vxor_plus INT DEFAULT NULL,
  INOUT vrows INT DEFAULT NULL, INOUT vchain INT DEFAULT NULL) AS $$
BEGIN
  vand_plus := (vflags & vmask) + 1;
  vxor_plus := (vflags # vmask) + 1;
  SELECT COUNT(*) INTO vrows FROM ex_bit_rows WHERE (category & vmask) - 1 = 1;
  vchain := ((vflags & vmask) + vflags | 1) - 2;
END;
$$ LANGUAGE plpgsql;
