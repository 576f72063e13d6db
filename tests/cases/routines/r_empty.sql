-- note: No parameters, empty bodies.
CREATE PROCEDURE r_empty AS BEGIN SET NOCOUNT ON; END