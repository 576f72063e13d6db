CREATE OR REPLACE PROCEDURE ec_defaults ( INOUT vr1 INT DEFAULT NULL, INOUT vr2 INT DEFAULT NULL, INOUT vr3 INT DEFAULT NULL, INOUT vr4 INT DEFAULT NULL) AS $$
BEGIN
  CALL ec_sum(vr1, 1);
  CALL ec_sum(vtotal => vr2, va => 1, vb => 5);
  CALL ec_sum(vr3, 1, 5,
                     10);
  CALL ec_sum(vtotal => vr4,
              va => 2)
 -- the only value
;
END;
$$ LANGUAGE plpgsql;
