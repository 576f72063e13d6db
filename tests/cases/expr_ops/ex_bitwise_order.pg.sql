CREATE OR REPLACE PROCEDURE ex_bitwise_order ( vflags INT, vmask INT, INOUT vand_plus INT, INOUT vxor_plus INT,
  INOUT vrows INT, INOUT vchain INT) AS $$
BEGIN
  vand_plus := (vflags & vmask) + 1;
  vxor_plus := (vflags # vmask) + 1;
  SELECT COUNT(*) INTO vrows FROM ex_bit_rows WHERE (category & vmask) - 1 = 1;
  vchain := ((vflags & vmask) + vflags | 1) - 2;
END;
$$ LANGUAGE plpgsql;
