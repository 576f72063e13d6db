CREATE OR REPLACE PROCEDURE
    r_alter_next_line
(
    va int = 1
)
AS $$
BEGIN
    va := va + 1;
END;
$$ LANGUAGE plpgsql;
