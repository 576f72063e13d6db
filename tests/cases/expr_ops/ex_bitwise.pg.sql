CREATE OR REPLACE  FUNCTION ex_bitwise (vcat INT, vflags INT) RETURNS INT AS $$
  DECLARE v_n INT; v_x INT;
BEGIN
  v_n := (SELECT COUNT(*) FROM ex_items WHERE (category & vcat) <> 0);
  v_x := vflags | 8;
  v_x := v_x # 1;
  IF vflags&1 <> 0 THEN
    v_x := v_x + (100);
  END IF;
  v_x := v_x | (3);
  v_x := v_x & (~1);
  v_x := v_x # (2);
  v_x := (~v_x) + 1;
  RETURN v_n * 1000 + v_x;
END;
$$ LANGUAGE plpgsql;
 
