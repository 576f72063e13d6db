CREATE OR REPLACE PROCEDURE sa_compound_subquery ( vstart INT, INOUT vpending INT DEFAULT NULL) AS $$
BEGIN
  vpending := vstart;
  vpending := vpending + ((SELECT COUNT(*) FROM sa_cs_jobs WHERE state = 0));
  vpending := vpending - ((SELECT COUNT(*) FROM sa_cs_jobs WHERE state = 1));
END;
$$ LANGUAGE plpgsql;
